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
        <source>Meeting count</source>
        <extracomment>The experiment&apos;s count read-out, named for screen readers.</extracomment>
        <translation>ヌモラ回数</translation>
    </message>
    <message>
        <source>Beside the experiment</source>
        <extracomment>The bar beside the experiment&apos;s form: the way to the answer, the record, the how-to, full screen.</extracomment>
        <translation>実験の補助</translation>
    </message>
    <message>
        <source>Check the answer</source>
        <translation>答え合わせ</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>使い方</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>全画面を終える</translation>
    </message>
    <message>
        <source>Running:</source>
        <extracomment>Before the mode of the run on now, which is the mode button&apos;s caption.</extracomment>
        <translation>実験中：</translation>
    </message>
    <message>
        <source>Runs on this device</source>
        <translation>この端末の実験の記録</translation>
    </message>
    <message>
        <source>Each stopped or finished run is kept here. 「答え合わせ」 takes them into the class table.</source>
        <translation>終わった実験と中止した実験がここに残ります。「答え合わせ」でクラスの表に取り込めます。</translation>
    </message>
    <message>
        <source>Copy as spreadsheet rows</source>
        <translation>表計算用にコピー</translation>
    </message>
    <message>
        <source>Clear the record</source>
        <translation>記録を消す</translation>
    </message>
    <message>
        <source>Copied %1 runs.</source>
        <translation>%1 回分をコピーしました。</translation>
    </message>
    <message>
        <source>The browser did not allow copying.</source>
        <translation>ブラウザーがコピーを許可しませんでした。表を選んでコピーしてください。</translation>
    </message>
    <message>
        <source>Clear the record of %1 runs on this device?</source>
        <translation>この端末の %1 回分の記録を消しますか？</translation>
    </message>
    <message>
        <source>Press 「２人が動くとき」 or 「１人が動くとき」 and type the starting points of Momotaro and the dog (0 to 10).</source>
        <extracomment>The how-to beside the form, one step a line.</extracomment>
        <translation>「２人が動くとき」か「１人が動くとき」を押して、桃太郎と犬の最初の位置（0 から 10）を入れます。</translation>
    </message>
    <message>
        <source>Press 「スタート」. The run ends after 180 seconds; 「中止」 stops it earlier.</source>
        <translation>「スタート」で実験が始まり、180 秒で終わります。途中でやめるときは「中止」を押します。</translation>
    </message>
    <message>
        <source>「ヌモラ回数」 counts how often the two met. Every run that ends is written in 「記録」.</source>
        <translation>「ヌモラ回数」は２人が出会った回数です。終わった実験は「記録」に書かれます。</translation>
    </message>
    <message>
        <source>「記録」 copies the runs for a spreadsheet; 「答え合わせ」 compares them with the theory.</source>
        <translation>「記録」から表計算ソフトにコピーできます。「答え合わせ」で理論の値と比べられます。</translation>
    </message>
    <message>
        <source>「問題へ」 shows the problem.</source>
        <translation>「問題へ」で問題文を読めます。</translation>
    </message>
    <message>
        <source>The meeting experiment has ended.</source>
        <extracomment>The page that replaces the experiment once the user has quit.</extracomment>
        <translation>ヌモラ実験を終了しました。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>もう一度始める</translation>
    </message>
    <message>
        <source>ヌモラ実験 (ended)</source>
        <translation>ヌモラ実験（終了）</translation>
    </message>
    <message>
        <source>Take in this device&apos;s runs</source>
        <extracomment>The answer page&apos;s class table: takes the experiment&apos;s record of runs on this device in as rows.</extracomment>
        <translation>この端末の記録を取り込む</translation>
    </message>
    <message>
        <source>Took in %1 runs.</source>
        <translation>%1 回分を取り込みました。</translation>
    </message>
    <message>
        <source>No runs are recorded on this device.</source>
        <translation>この端末には実験の記録がありません。</translation>
    </message>
</context>
</TS>
