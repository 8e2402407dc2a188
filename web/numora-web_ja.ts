<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraWeb</name>
    <message>
        <source>Back to the experiment</source>
        <extracomment>The answer page's link back to the experiment&apos;s page.</extracomment>
        <translation>実験に戻る</translation>
    </message>
</context>
</TS>
