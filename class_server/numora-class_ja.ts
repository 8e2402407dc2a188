<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>main</name>
    <message>
        <source>The class server of the meeting experiment: the class&apos;s devices join it, hand in their runs and the teacher&apos;s screen shows them.</source>
        <translation>ヌモラ実験の授業用サーバー：クラスの端末が参加して実験の結果を提出し、先生の画面にその場で表示されます。</translation>
    </message>
    <message>
        <source>The port to listen on (default 8765).</source>
        <translation>待ち受けるポート番号（既定は 8765）。</translation>
    </message>
    <message>
        <source>The folder for the classes&apos; journals.</source>
        <translation>授業の記録を保存するフォルダー。</translation>
    </message>
    <message>
        <source>The built web site to serve.</source>
        <translation>端末に配信するウェブページのフォルダー。</translation>
    </message>
    <message>
        <source>The address the join address names (default: this machine&apos;s address on the network).</source>
        <translation>参加用アドレスに使う、このコンピューターのアドレス（既定はネットワーク上のアドレス）。</translation>
    </message>
    <message>
        <source>Listen on this address only (default: all).</source>
        <translation>このアドレスだけで待ち受けます（既定はすべてのアドレス）。</translation>
    </message>
    <message>
        <source>How many classes to open when none is open (default 1).</source>
        <translation>開いている授業がないときに新しく開く授業の数（既定は 1）。</translation>
    </message>
    <message>
        <source>The class&apos;s name.</source>
        <translation>授業の名前。</translation>
    </message>
    <message>
        <source>The port must be a number from 0 to 65535.</source>
        <translation>ポート番号は 0 から 65535 までの数にしてください。</translation>
    </message>
    <message>
        <source>The number of classes must be 1 to 50.</source>
        <translation>授業の数は 1 から 50 までにしてください。</translation>
    </message>
    <message>
        <source>%1 is no address.</source>
        <translation>%1 はアドレスではありません。</translation>
    </message>
    <message>
        <source>Class %1</source>
        <translation>授業 %1</translation>
    </message>
    <message>
        <source>Join: %1</source>
        <translation>参加用アドレス：%1</translation>
    </message>
    <message>
        <source>Or open %1 and type the class code %2</source>
        <translation>QR コードを読めない端末は %1 を開いて、授業コード %2 を入力します</translation>
    </message>
    <message>
        <source>Teacher&apos;s screen (keep this address to yourself): %1</source>
        <translation>先生の画面（このアドレスは生徒に見せないでください）：%1</translation>
    </message>
    <message>
        <source>Listening on port %1; the data folder is %2.</source>
        <translation>ポート %1 で待ち受けています。記録のフォルダーは %2 です。</translation>
    </message>
    <message>
        <source>Class %1 ended; its class file is %2.</source>
        <translation>授業 %1 を終えました。クラスの結果のファイルは %2 です。</translation>
    </message>
</context>
<context>
    <name>numora::classroom::ClassServer</name>
    <message>
        <source>The site folder %1 holds no index.html.</source>
        <translation>フォルダー %1 に index.html がありません。</translation>
    </message>
    <message>
        <source>Cannot create the data folder %1.</source>
        <translation>記録のフォルダー %1 を作れません。</translation>
    </message>
    <message>
        <source>Cannot listen on port %1.</source>
        <translation>ポート %1 で待ち受けられません。ほかのプログラムが使っていないか確かめてください。</translation>
    </message>
</context>
</TS>
