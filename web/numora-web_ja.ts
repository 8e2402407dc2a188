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
    <message>
        <source>OK</source>
        <extracomment>The answer page's dialogs: the words of the standard buttons, as Qt's own translation gives them to the lab's dialogs.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Nothing was pasted: the table changed while the columns were being chosen. Paste again.</source>
        <translation>貼り付けませんでした。列を選んでいる間に表が変わったためです。もう一度貼り付けてください。</translation>
    </message>
</context>
</TS>
