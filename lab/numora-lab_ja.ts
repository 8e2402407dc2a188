<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraLab</name>
    <message>
        <source>Start the &amp;class on the network</source>
        <translation>授業を始める(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;End the class</source>
        <translation>授業を終える(&amp;E)</translation>
    </message>
    <message>
        <source>Join the class</source>
        <translation>授業に参加する</translation>
    </message>
    <message>
        <source>Class code: %1</source>
        <translation>授業コード：%1</translation>
    </message>
    <message>
        <source>%1 devices joined, %2 runs handed in</source>
        <translation>参加した端末 %1 台、届いた実験 %2 回</translation>
    </message>
    <message>
        <source>The class could not be started: %1</source>
        <translation>授業を始められませんでした：%1</translation>
    </message>
    <message>
        <source>The class file could not be written; the class is still on.</source>
        <translation>クラスの結果のファイルを書き込めませんでした。授業は続いています。</translation>
    </message>
    <message>
        <source>The class has ended. Its class file is %1.</source>
        <translation>授業を終えました。クラスの結果のファイルは %1 です。</translation>
    </message>
    <message>
        <source>Momotaro here</source>
        <translation>桃太郎をここへ</translation>
    </message>
    <message>
        <source>The dog here</source>
        <translation>犬をここへ</translation>
    </message>
    <message>
        <source>The expected value: how many times they meet in one run on average, when the run is repeated many times.</source>
        <translation>期待値とは、この実験を何度もくり返したとき、平均すると 1 回に何回会えるかです。</translation>
    </message>
    <message>
        <source>Waiting in the middle, he can be reached in one step from 8 points; waiting in a corner, from only 3.</source>
        <translation>真ん中で待てば、となりの 8 つの点のどこからでも 1 歩で会えます。隅で待つと、3 つの点からしか会えません。</translation>
    </message>
    <message>
        <source>computing the map…</source>
        <translation>地図を計算中…</translation>
    </message>
    <message>
        <source>The file is too large for a table of class results.</source>
        <translation>クラスの結果の表としては大きすぎるファイルです。</translation>
    </message>
    <message>
        <source>The file has only one column; the counts of the two modes need two.</source>
        <translation>列が 1 つしかありません。2 つのモードの回数には 2 列が必要です。</translation>
    </message>
    <message>
        <source>Line %1: a quotation mark (&quot;) is not closed.</source>
        <translation>%1 行目：引用符（&quot;）が閉じていません。</translation>
    </message>
    <message>
        <source>The columns of the two counts were not chosen.</source>
        <translation>2 つの回数の列が選ばれませんでした。</translation>
    </message>
    <message>
        <source>The chosen columns are not two different columns of the file.</source>
        <translation>選んだ列が、ファイルの中の別々の 2 列になっていません。</translation>
    </message>
    <message>
        <source>The file has more than %1 rows.</source>
        <translation>行の数が %1 を超えています。</translation>
    </message>
    <message>
        <source>By the clock the figures take neither side: in one 180-second run they almost never meet, whichever way they search.</source>
        <translation>180 秒の実験 1 回では、どちらの動き方でもほとんど会えないので、時間で比べてもどちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By the clock the two ways are even here: about as many meetings in one 180-second run, and the first meeting after %1 s and %2 s on average, so the clock takes neither side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数はほぼ同じで、最初に会うまでの時間も平均すると「２人が動くとき」%1 秒、「１人が動くとき」%2 秒なので、どちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By the clock, searching together meets sooner: more meetings in one 180-second run, and the first meeting after %1 s on average instead of %2 s, so the figures take the date&apos;s side.</source>
        <translation>時間で比べると、「２人が動くとき」の方が早く会えるので、彼女の言うとおりです（180 秒の実験 1 回で会う回数が多く、最初に会うまでの時間も平均すると %1 秒で、「１人が動くとき」の %2 秒より短い）。</translation>
    </message>
    <message>
        <source>By the clock, searching together meets first sooner, after %1 s on average instead of %2 s, with about as many meetings in one 180-second run, so the figures lean to the date&apos;s side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数はほぼ同じですが、最初に会うまでの時間は平均すると「２人が動くとき」が %1 秒で「１人が動くとき」の %2 秒より短いので、どちらかといえば彼女の言うとおりです。</translation>
    </message>
    <message>
        <source>By the clock, searching together meets more often in one 180-second run, but the first meeting comes after about as long, %1 s and %2 s on average, so the clock takes neither side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数は「２人が動くとき」の方が多いものの、最初に会うまでの時間は平均すると「２人が動くとき」%1 秒、「１人が動くとき」%2 秒でほぼ同じなので、どちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By the clock, waiting meets sooner here: more meetings in one 180-second run, and the first meeting after %2 s on average instead of %1 s, so the figures take the professor&apos;s side.</source>
        <translation>時間で比べると、この位置では「１人が動くとき」の方が早く会えるので、教授の言うとおりです（180 秒の実験 1 回で会う回数が多く、最初に会うまでの時間も平均すると %2 秒で、「２人が動くとき」の %1 秒より短い）。</translation>
    </message>
    <message>
        <source>By the clock, waiting meets first sooner here, after %2 s on average instead of %1 s, with about as many meetings in one 180-second run, so the figures lean to the professor&apos;s side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数はほぼ同じですが、最初に会うまでの時間は平均すると「１人が動くとき」が %2 秒で「２人が動くとき」の %1 秒より短いので、どちらかといえば教授の言うとおりです。</translation>
    </message>
    <message>
        <source>By the clock, waiting meets more often in one 180-second run here, but the first meeting comes after about as long, %1 s and %2 s on average, so the clock takes neither side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数は「１人が動くとき」の方が多いものの、最初に会うまでの時間は平均すると「２人が動くとき」%1 秒、「１人が動くとき」%2 秒でほぼ同じなので、どちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By the clock the measures part here: searching together meets more often in one 180-second run, but waiting meets first sooner, after %2 s on average instead of %1 s, so the clock takes neither side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数は「２人が動くとき」の方が多いのに、最初に会うまでの時間は平均すると「１人が動くとき」の方が短い（「１人が動くとき」%2 秒、「２人が動くとき」%1 秒）ので、どちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By the clock the measures part here: waiting meets more often in one 180-second run, but searching together meets first sooner, after %1 s on average instead of %2 s, so the clock takes neither side.</source>
        <translation>時間で比べると、180 秒の実験 1 回で会う回数は「１人が動くとき」の方が多いのに、最初に会うまでの時間は平均すると「２人が動くとき」の方が短い（「２人が動くとき」%1 秒、「１人が動くとき」%2 秒）ので、どちらの味方ともいえません。</translation>
    </message>
    <message>
        <source>By effort, counting the steps of both walkers together, waiting needs fewer from these points, %2 against %1 on average: there the professor has a point.</source>
        <translation>歩いた歩数（２人の歩数の合計）で比べると、この位置では「１人が動くとき」の方が少なくてすみ（平均すると「１人が動くとき」%2 歩、「２人が動くとき」%1 歩）、教授の言い分にも一理あります。</translation>
    </message>
    <message>
        <source>By effort, counting the steps of both walkers together, searching together needs fewer from these points, %1 against %2 on average.</source>
        <translation>歩いた歩数（２人の歩数の合計）で比べると、この位置では「２人が動くとき」の方が少なくてすみます（平均すると「２人が動くとき」%1 歩、「１人が動くとき」%2 歩）。</translation>
    </message>
    <message>
        <source>By effort, counting the steps of both walkers together, both ways need about as many from these points, %1 and %2 on average.</source>
        <translation>歩いた歩数（２人の歩数の合計）で比べると、この位置ではどちらもほぼ同じです（平均すると「２人が動くとき」%1 歩、「１人が動くとき」%2 歩）。</translation>
    </message>
    <message>
        <source>Which way needs fewer steps depends on where the one who waits stands: in the middle of the board he is easy to reach, in a corner hard.</source>
        <translation>どちらが少ない歩数ですむかは、「１人が動くとき」に待つ桃太郎の立つ場所で変わり、盤の真ん中で待てば見つけてもらいやすく、隅で待つと見つけてもらいにくくなります。</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <extracomment>The three sentences one after the other; Japanese needs no blank between them.</extracomment>
        <translation>%1%2%3</translation>
    </message>
    <message>
        <source>The conclusion</source>
        <translation>まとめ</translation>
    </message>
    <message>
        <source>Why it comes out so</source>
        <translation>なぜそうなるのか</translation>
    </message>
    <message>
        <source>In one run, searching together meets more often.</source>
        <translation>実験 1 回あたりでは、「２人が動くとき」の方が多く会える。</translation>
    </message>
    <message>
        <source>Both walk, so in 180 seconds they take twice as many steps, and every step is a chance to meet.</source>
        <translation>２人とも歩くので、180 秒の間に歩く歩数が 2 倍になり、1 歩ごとに会う機会があるからです。</translation>
    </message>
    <message>
        <source>Counted in steps walked, waiting can need fewer.</source>
        <translation>歩いた歩数で比べると、「１人が動くとき」の方が少なくてすむことがある。</translation>
    </message>
    <message>
        <source>A few runs can show the opposite.</source>
        <translation>数回の実験では逆の結果も出る。</translation>
    </message>
    <message>
        <source>The meetings of one run vary widely (the spread of the histogram). Decide from many runs and the expected values, not from a few runs.</source>
        <translation>1 回の実験で会う回数は大きくばらつきます（ヒストグラムの広がり）。数回の結果だけで決めず、回数を増やしたり、期待値と比べたりしましょう。</translation>
    </message>
    <message>
        <source>The meeting experiment — the answer</source>
        <translation>ヌモラ実験 — 答え合わせ</translation>
    </message>
    <message>
        <source>Starting points</source>
        <translation>初期位置</translation>
    </message>
    <message>
        <source>The answer: expected meetings in one 180-second run</source>
        <translation>答え：180 秒の実験 1 回で会う回数の期待値</translation>
    </message>
    <message>
        <source>as fast as possible</source>
        <translation>最高速</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>The race</source>
        <translation>競争</translation>
    </message>
    <message>
        <source>The map</source>
        <translation>地図</translation>
    </message>
    <message>
        <source>Type the meeting counts (ヌモラ回数) of the class&apos;s runs, one run per row.</source>
        <translation>クラスで行った実験のヌモラ回数を、実験 1 回につき 1 行ずつ入力してください。</translation>
    </message>
    <message>
        <source>Add a row</source>
        <translation>行を追加</translation>
    </message>
    <message>
        <source>Remove the row</source>
        <translation>行を削除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Type a count</source>
        <translation>回数の入力</translation>
    </message>
    <message>
        <source>The class&apos;s results</source>
        <translation>クラスの結果</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open class results…</source>
        <translation>クラスの結果を開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open class results</source>
        <translation>クラスの結果を開く</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Save class results…</source>
        <translation>クラスの結果を保存(&amp;S)…</translation>
    </message>
    <message>
        <source>Save class results</source>
        <translation>クラスの結果を保存</translation>
    </message>
    <message>
        <source>The class&apos;s results have changed since they were last saved. Save them?</source>
        <translation>クラスの結果が、最後に保存してから変わっています。保存しますか？</translation>
    </message>
    <message>
        <source>The race has %1 runs from the starting points shown. Discard them and start over from the new points?</source>
        <translation>競争には、いま表示している初期位置からの実験が %1 回あります。これを捨てて、新しい位置からやり直しますか？</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速さ</translation>
    </message>
    <message>
        <source>The table holds at most %1 rows.</source>
        <translation>表に入れられるのは %1 行までです。</translation>
    </message>
    <message>
        <source>Tables (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>表のファイル (*.csv *.tsv *.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>&amp;Handout (PDF)…</source>
        <translation>配布資料 (PDF)(&amp;H)…</translation>
    </message>
    <message>
        <source>Handout</source>
        <translation>配布資料</translation>
    </message>
    <message>
        <source>handout.pdf</source>
        <translation>配布資料.pdf</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Print the handout…</source>
        <translation>配布資料を印刷(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直す(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>The teachers&apos; &amp;guide</source>
        <translation>先生のための手引き(&amp;G)</translation>
    </message>
    <message>
        <source>The teachers&apos; guide is not installed (guide.ja.md in share/doc/numora).</source>
        <translation>先生のための手引きがインストールされていません（share/doc/numora の guide.ja.md）。</translation>
    </message>
    <message>
        <source>The teachers&apos; guide</source>
        <translation>先生のための手引き</translation>
    </message>
    <message>
        <source>steps to the first meeting</source>
        <translation>最初に会うまでの歩数（２人の歩数の合計、平均）</translation>
    </message>
    <message>
        <source>meetings per 1000 steps in the long run</source>
        <translation>1000 歩あたりに会う回数（長い目で見た平均）</translation>
    </message>
    <message>
        <source>Nothing was pasted: the table holds at most %1 rows.</source>
        <translation>貼り付けませんでした：表に入れられるのは %1 行までです。</translation>
    </message>
    <message>
        <source>Searching together meets %1 times as often per run.</source>
        <translation>実験 1 回で会う回数の比（「２人が動くとき」÷「１人が動くとき」）は %1 です。</translation>
    </message>
    <message>
        <source>%1 runs of each mode</source>
        <translation>それぞれ %1 回の実験が終了</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>スタート</translation>
    </message>
    <message>
        <source>Replace the table</source>
        <translation>表の置き換え</translation>
    </message>
    <message>
        <source>Print the handout</source>
        <translation>配布資料を印刷</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>%1 was not read, and nothing on screen changed. %2</source>
        <translation>%1 は読み込まず、画面も変えていません。%2</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Nothing on screen changed.</source>
        <translation>画面の表は変わっていません。</translation>
    </message>
    <message>
        <source>meetings in one run (expected)</source>
        <translation>実験 1 回で会う回数（期待値）</translation>
    </message>
    <message>
        <source>Choose the columns of the counts</source>
        <translation>回数の列を選ぶ</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>%1 列目</translation>
    </message>
    <message>
        <source>The first row holds the names of the columns</source>
        <translation>1 行目は列の名前</translation>
    </message>
    <message>
        <source>when both move</source>
        <translation>２人が動くとき</translation>
    </message>
    <message>
        <source>when one moves</source>
        <translation>１人が動くとき</translation>
    </message>
    <message>
        <source>Momotaro (x, y)</source>
        <translation>桃太郎 (x, y)</translation>
    </message>
    <message>
        <source>The dog (x, y)</source>
        <translation>犬 (x, y)</translation>
    </message>
    <message>
        <source>as in the experiment (a step every 0.2 s)</source>
        <translation>実験と同じ速さ（0.2 秒に 1 歩）</translation>
    </message>
    <message>
        <source>10 times as fast</source>
        <translation>10 倍速</translation>
    </message>
    <message>
        <source>100 times as fast</source>
        <translation>100 倍速</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Full screen for the projector</source>
        <translation>プロジェクター用の全画面表示(&amp;F)</translation>
    </message>
    <message>
        <source>The &amp;conclusion on one screen</source>
        <translation>まとめを 1 画面に表示(&amp;C)</translation>
    </message>
    <message>
        <source>On one screen (F9)</source>
        <translation>1 画面に表示 (F9)</translation>
    </message>
    <message>
        <source>Run by run, &quot;when one moves&quot; met as often or more often in %1 % of the pairs of runs (%2 simulated pairs).</source>
        <translation>1 回ずつ比べると、「１人が動くとき」の方が同じか多く会ったのは %1 % でした（シミュレーション %2 組）。</translation>
    </message>
    <message>
        <source>Simulating pairs of runs…</source>
        <translation>1 回ずつの比較をシミュレーション中…</translation>
    </message>
    <message>
        <source>The class&apos;s mean: %1 %2, %3 %4</source>
        <translation>クラスの平均：%1 %2、%3 %4</translation>
    </message>
    <message>
        <source>Starting points: Momotaro (%1, %2), the dog (%3, %4).</source>
        <translation>初期位置：桃太郎 (%1, %2)、犬 (%3, %4)</translation>
    </message>
    <message>
        <source>%1 s, %2 meetings</source>
        <translation>経過 %1 秒・会った回数 %2 回</translation>
    </message>
    <message>
        <source>Discard the race</source>
        <translation>競争を捨てる</translation>
    </message>
    <message>
        <source>Put the points back</source>
        <translation>位置を戻す</translation>
    </message>
    <message>
        <source>&amp;New class</source>
        <translation>新しいクラス(&amp;N)</translation>
    </message>
    <message>
        <source>New class</source>
        <translation>新しいクラス</translation>
    </message>
    <message>
        <source>The damaged file is kept as %1.</source>
        <translation>傷んだファイルは %1 として残してあります。</translation>
    </message>
    <message>
        <source>The class&apos;s results kept from the last time (%1) could not be read whole. %2 %3</source>
        <translation>前回から残しておいたクラスの結果（%1）は、一部が読めませんでした。%2%3</translation>
    </message>
    <message>
        <source>%1 The table starts empty.</source>
        <translation>%1表は空のまま始めます。</translation>
    </message>
    <message>
        <source>No rows could be found in it.</source>
        <translation>結果の行が見つかりませんでした。</translation>
    </message>
    <message>
        <source>The file breaks off after row %1; the rows after it are lost.</source>
        <translation>ファイルが %1 行目の後で切れていて、その先の行は失われています。</translation>
    </message>
    <message>
        <source>The end of the file is damaged.</source>
        <translation>ファイルの終わりが傷んでいます。</translation>
    </message>
    <message>
        <source>The starting points could not be read.</source>
        <translation>初期位置は読めませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>The table holds at most %1 rows; the %n row(s) after them were left out.</source>
        <translation>
            <numerusform>表に入るのは %1 行までなので、その後の %n 行は入れていません。</numerusform>
        </translation>
    </message>
    <message>
        <source>The rows as last saved could not all be read.</source>
        <translation>最後に保存したときの行は、全部は読めませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) were kept in the table, as unsaved.</source>
        <translation>
            <numerusform>読めた %n 行を表に戻しました（まだ保存していないものとして扱います）。</numerusform>
        </translation>
    </message>
    <message>
        <source>No copy of it could be made (%1), so the lab leaves it as it is and keeps nothing of this session: save the class&apos;s results with File &gt; Save class results before quitting.</source>
        <translation>このファイルの控えを作れなかったので（%1）、ファイルはそのままにして、今回の内容は残しません。終了する前に「ファイル」→「クラスの結果を保存」で保存してください。</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) (row %1) held something other than meeting counts and were left out.</source>
        <translation>
            <numerusform>%n 行（%1 行目）はヌモラ回数として読めない値だったので、表に入れていません。</numerusform>
        </translation>
    </message>
    <message>
        <source>The class&apos;s results could not be kept for the next start. %1 Save them with File &gt; Save class results before quitting.</source>
        <translation>次に起動したときのために、クラスの結果を残しておけませんでした。%1 終了する前に「ファイル」→「クラスの結果を保存」で保存してください。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of meetings. Type the count of one run as a whole number, such as 0, 3 or 12.</source>
        <translation>「%1」はヌモラ回数として読めません。1 回の実験の回数を、0、3、12 のような整数で入力してください。</translation>
    </message>
    <message>
        <source>The file is empty. Open it in the spreadsheet to check that the counts were saved, or type them into the table.</source>
        <translation>ファイルが空です。表計算ソフトでファイルを開いて回数が保存されているか確かめるか、回数を表に直接入力してください。</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>%1 行目：%2</translation>
    </message>
    <message>
        <source>The file is not a table of text (it may be a picture or a program). Open the CSV file that the spreadsheet saved.</source>
        <translation>このファイルは文字の表ではありません（画像やプログラムかもしれません）。表計算ソフトで保存した CSV ファイルを開いてください。</translation>
    </message>
    <message>
        <source>It is a spreadsheet&apos;s own file (such as .xlsx), not a table of text. In the spreadsheet, choose &quot;Save As&quot; with the type &quot;CSV UTF-8 (comma delimited)&quot;, then open the CSV file.</source>
        <translation>これは表計算ソフトのブック（.xlsx など）で、文字の表ではありません。表計算ソフトで「名前を付けて保存」を選び、ファイルの種類を「CSV UTF-8（コンマ区切り）」にして保存してから、その CSV ファイルを開いてください。</translation>
    </message>
    <message>
        <source>Only one mode&apos;s column is named. Here are the first rows: choose the column of each mode.</source>
        <translation>列の名前からは、一方の回数の列しかわかりません。最初の数行を示します。それぞれの回数の列を選んでください。</translation>
    </message>
    <message>
        <source>More than one column is named like the same mode. Here are the first rows: choose the column of each mode.</source>
        <translation>同じ回数を表すような名前の列が複数あります。最初の数行を示します。それぞれの回数の列を選んでください。</translation>
    </message>
    <message>
        <source>The pasted cells have more columns than the table. Here are the first rows: choose the column of each mode.</source>
        <translation>貼り付けた範囲には、表より多くの列があります。最初の数行を示します。それぞれの回数の列を選んでください。</translation>
    </message>
    <message>
        <source>The columns of the two counts are not named. Here are the first rows: choose the column of each mode.</source>
        <translation>2 つの回数の列に名前がありません。最初の数行を示します。それぞれの回数の列を選んでください。</translation>
    </message>
    <message>
        <source>Nothing was pasted. Line %1: %2</source>
        <translation>貼り付けませんでした。%1 行目：%2</translation>
    </message>
    <message>
        <source>Nothing was pasted. Line %1: a quotation mark (&quot;) is not closed.</source>
        <translation>貼り付けませんでした。%1 行目：引用符（&quot;）が閉じていません。</translation>
    </message>
    <message>
        <source>The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose &quot;Save As&quot; with the type &quot;CSV UTF-8 (comma delimited)&quot;, then open that file.</source>
        <translation>UTF-8 や Shift_JIS のテキストファイルではありません。表計算ソフトで「名前を付けて保存」を選び、ファイルの種類を「CSV UTF-8（コンマ区切り）」にして保存してから、そのファイルを開いてください。</translation>
    </message>
    <message>
        <source>%1 runs with both moving, mean %2; %3 runs with only the dog moving, mean %4.</source>
        <translation>「２人が動くとき」%1 回、平均 %2。「１人が動くとき」%3 回、平均 %4。</translation>
    </message>
    <message>
        <source>The lab does not open it, leaves it as it is and keeps nothing of this session: save the class&apos;s results with File &gt; Save class results before quitting.</source>
        <translation>このファイルは開かずにそのままにして、今回の内容は残しません。終了する前に「ファイル」→「クラスの結果を保存」で保存してください。</translation>
    </message>
    <message>
        <source>The lab is already open in another window, which keeps the class&apos;s results for the next start. This window shows them as they were kept, but keeps none of its own changes: save them with File &gt; Save class results before quitting, or close this window and go on in the other one.</source>
        <translation>答え合わせは別のウィンドウでもう開いていて、クラスの結果はそちらが次回のために残しています。このウィンドウには残っていた結果を表示しますが、ここでの変更は残りません。終了する前に「ファイル」→「クラスの結果を保存」で保存するか、このウィンドウを閉じて、もう一つのウィンドウで続けてください。</translation>
    </message>
    <message>
        <source>The class&apos;s results kept for the next start (%1) were changed by another window of the lab after this window read them. This window does not write over them and keeps none of its own changes: save them with File &gt; Save class results before quitting.</source>
        <translation>次回のために残しているクラスの結果（%1）が、このウィンドウが読み込んだ後に、答え合わせの別のウィンドウで書き換えられました。このウィンドウはそれを上書きせず、ここでの変更も残しません。終了する前に「ファイル」→「クラスの結果を保存」で保存してください。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Choose the column of at least one mode.</source>
        <translation>少なくとも一方の動き方の列を選んでください。</translation>
    </message>
    <message>
        <source>Each mode needs a column of its own: choose two different columns.</source>
        <translation>動き方ごとに別の列が必要です。ちがう列を選んでください。</translation>
    </message>
    <message>
        <source>Nothing was pasted: the copied cells hold the names of the columns but no counts under them. Copy the rows of counts too.</source>
        <translation>貼り付けませんでした。コピーしたセルには列の名前だけがあり、その下に回数がありません。回数の行も一緒にコピーしてください。</translation>
    </message>
    <message>
        <source>The file holds the names of the columns but no counts under them. Open the file that the counts were saved in.</source>
        <translation>このファイルには列の名前だけがあり、その下に回数がありません。回数を保存したファイルを開いてください。</translation>
    </message>
    <message>
        <source>%1 — the meeting experiment — the answer</source>
        <translation>%1 — ヌモラ実験 — 答え合わせ</translation>
    </message>
    <message>
        <source>%1 was not saved over: it holds %2 columns, and the lab&apos;s file holds only the two counts, so the other columns would be lost. Save under another name.</source>
        <translation>%1 には上書きしませんでした。このファイルには %2 列ありますが、答え合わせが保存するのは２つの回数の列だけなので、ほかの列が失われてしまいます。別の名前で保存してください。</translation>
    </message>
    <message>
        <source>%1 was not saved. The lab saves the class&apos;s results as comma-separated text: choose a name that ends in .csv.</source>
        <translation>%1 は保存しませんでした。答え合わせはクラスの結果をコンマ区切りのテキストで保存します。名前の最後が .csv のファイル名を選んでください。</translation>
    </message>
    <message>
        <source>The class&apos;s name (such as 2年3組); today&apos;s date is added:</source>
        <translation>クラスの名前（2年3組 など）。今日の日付が付きます：</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of meetings: it holds a character that cannot be seen, shown here as &lt;U+…&gt;. Empty the cell and type the count of one run again as a whole number, such as 0, 3 or 12.</source>
        <translation>「%1」はヌモラ回数として読めません。目に見えない文字が入っています（ここでは &lt;U+…&gt; と示しています）。セルの中身を消して、1 回の実験の回数を 0、3、12 のような整数で入力し直してください。</translation>
    </message>
    <message>
        <source>class-results.csv</source>
        <translation>クラスの結果.csv</translation>
    </message>
    <message>
        <source>The class&apos;s figures hold %1 runs of %2 and %3 runs of %4.</source>
        <translation>クラスの結果には、「%2」の実験 %1 回と「%4」の実験 %3 回が入っています。</translation>
    </message>
    <message>
        <source>The class&apos;s mean time to the first meeting, over its runs that met: %1 %2 s (%3 runs), %4 %5 s (%6 runs). Exact, within a run: %7 s and %8 s; counting the walk beyond 180 s until they meet: %9 s and %10 s.</source>
        <translation>最初に会うまでの時間のクラスの平均（会った実験について）：「%1」%2 秒（%3 回）、「%4」%5 秒（%6 回）。理論では、180 秒の実験の中で会ったときの平均が %7 秒と %8 秒、180 秒を過ぎても会うまで歩き続けたときの平均が %9 秒と %10 秒です。</translation>
    </message>
    <message numerus="yes">
        <source>%n flagged run(s) are left out.</source>
        <translation>
            <numerusform>印の付いた %n 回は入れていません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n flagged run(s) are counted on purpose.</source>
        <translation>
            <numerusform>印の付いた %n 回は、選んで入れています。</numerusform>
        </translation>
    </message>
    <message>
        <source>Momotaro (%1, %2), the dog (%3, %4)</source>
        <translation>桃太郎 (%1, %2)、犬 (%3, %4)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>動き方</translation>
    </message>
    <message>
        <source>Meetings</source>
        <translation>ヌモラ回数</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Left out because</source>
        <translation>入れない理由</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Count it</source>
        <translation>含める</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>%1 行目：%2</translation>
    </message>
    <message>
        <source>A class without a name</source>
        <translation>名前のないクラス</translation>
    </message>
    <message>
        <source>The class</source>
        <translation>クラス</translation>
    </message>
    <message>
        <source>The lab keeps at most %1 classes: no new class can be started.</source>
        <translation>クラスは %1 までしか残せないため、新しいクラスは始められません。</translation>
    </message>
    <message>
        <source>Count the run</source>
        <translation>この実験を入れる</translation>
    </message>
    <message>
        <source>Leave the run out</source>
        <translation>この実験を入れない</translation>
    </message>
    <message>
        <source>Stopped after %1 s: not a whole run of 180 s.</source>
        <extracomment>A class run&apos;s flag: the run was stopped early (%1 its seconds).</extracomment>
        <translation>%1 秒で中止した実験です。180 秒の実験ではありません。</translation>
    </message>
    <message>
        <source>Stopped before the end: not a whole run of 180 s.</source>
        <translation>最後まで行わずに中止した実験です。180 秒の実験ではありません。</translation>
    </message>
    <message>
        <source>Started from other points: Momotaro (%1, %2), the dog (%3, %4); the class&apos;s runs start from Momotaro (%5, %6), the dog (%7, %8).</source>
        <extracomment>A class run&apos;s flag: its starting points are not those the answer shows (? for a point not known).</extracomment>
        <translation>出発点が違います：桃太郎 (%1, %2)、犬 (%3, %4)。クラスの出発点は桃太郎 (%5, %6)、犬 (%7, %8) です。</translation>
    </message>
    <message>
        <source>The walkers did not step all the time: the dog %1 times, Momotaro %2 times, where a whole run has %3. The page was hidden or the device was busy.</source>
        <extracomment>A class run&apos;s flag: the device&apos;s timers missed ticks (%1, %2 the walkers&apos; ticks, %3 those of a whole run).</extracomment>
        <translation>途中で止まっていた時間があります：犬は %1 回、桃太郎は %2 回しか動いていません（最後までなら %3 回）。画面が隠れていたか、端末が忙しかったようです。</translation>
    </message>
    <message>
        <source>%1 meetings: a run of 180 s from the class&apos;s points hardly ever gives more than %2. Was it typed correctly?</source>
        <extracomment>A class run&apos;s flag: a count far beyond what the engine&apos;s distribution of meetings allows.</extracomment>
        <translation>%1 回は、この出発点の 180 秒の実験ではまず出ない回数です（多くても %2 回ほどです）。打ち間違いではありませんか。</translation>
    </message>
    <message>
        <source>Per step and per run agree: %1 meetings per 1000 steps × %2 steps in one run ≈ %3 when both move, %4 × %5 ≈ %6 when one moves. Both moving walks twice as many steps in 180 s, so it meets more often per run even where it meets less often per step.</source>
        <translation>1 歩あたりと 1 回あたりは、かけ算 1 つでつながります。「２人が動くとき」は 1000 歩あたり %1 回で、1 回の実験で %2 歩進むので %1 × %2 ÷ 1000 ≈ %3 回、「１人が動くとき」は %4 × %5 ÷ 1000 ≈ %6 回です。「２人が動くとき」は 180 秒で進む歩数が 2 倍なので、1 歩あたりでは会いにくい位置でも、1 回あたりでは多く会えます。</translation>
    </message>
    <message>
        <source>The dog walks at random and aims at nothing, but the one who waits stays where he stands. The middle of the board can be reached in one step from 8 points, so a random walk passes there often; a corner only from 3, so it seldom does. When both move, both walk at random over the whole board, and the place the waiter chose counts for nothing.</source>
        <translation>犬はでたらめに歩くだけで、どこかを目指しているわけではありませんが、待つ桃太郎はその場所から動きません。盤の真ん中には周りの 8 つの点から 1 歩で来られるので、でたらめに歩いてもよく通ります。隅には 3 つの点からしか来られないので、あまり通りません。「２人が動くとき」は２人とも盤全体をでたらめに歩くので、待つ場所を選んだ効き目はなくなります。</translation>
    </message>
    <message>
        <source>The rules behind the figures</source>
        <translation>答えの数字のもとになる決まり</translation>
    </message>
    <message>
        <source>A step every 0.2 s: 900 steps of each walker in 180 s.</source>
        <translation>0.2 秒ごとに 1 歩進みます。180 秒でそれぞれ 900 歩です。</translation>
    </message>
    <message>
        <source>When both move, the dog steps first, then Momotaro.</source>
        <translation>「２人が動くとき」は、犬が先に、桃太郎が後に進みます。</translation>
    </message>
    <message>
        <source>A step off the board stops at its edge: a coordinate stays between 0 and 10.</source>
        <translation>盤の外へ出る歩みは盤の端で止まります（座標は 0 から 10 の間のまま）。</translation>
    </message>
    <message>
        <source>After a meeting both go back to their starting points at the next tick, instead of a step.</source>
        <translation>会ったら、次の 1 歩の代わりに、２人とも最初の位置に戻ります。</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <comment>the handout&apos;s date: month/day</comment>
        <translation>%1月%2日</translation>
    </message>
    <message>
        <source>Class %1   %2</source>
        <translation>クラス %1　%2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>seconds to the first meeting, walking on past 180 s until they meet</source>
        <translation>最初に会うまでの時間（秒、平均。180 秒を過ぎても会うまで歩き続けたとき）</translation>
    </message>
    <message>
        <source>Whose side do you take, and why?</source>
        <translation>どちらの味方をしますか。その理由は</translation>
    </message>
    <message>
        <source>Each cell is a starting point of the dog; M is Momotaro&apos;s. The shade compares one run (180 s): blue where &quot;when both move&quot; meets more often, orange where &quot;when one moves&quot; does; the darker, the more. The letter compares one step: the mode that needs fewer steps to the first meeting, B when both move, W when one moves, = about as many. Click a cell to move the dog there.</source>
        <translation>ます目は犬の初期位置、「桃」は桃太郎の初期位置です。色は実験 1 回（180 秒）あたりで比べたもので、青は「２人が動くとき」、オレンジは「１人が動くとき」の方が多く会え、濃いほど差が大きくなります。文字は 1 歩あたりで比べたもので、最初に会うまでの歩数が少ない方が「探」（「２人が動くとき」）か「待」（「１人が動くとき」）、ほぼ同じなら「＝」です。ます目をクリックすると、犬の初期位置がそこに変わります。</translation>
    </message>
    <message>
        <source> (of %1 and %2 runs)</source>
        <translation>（実験はそれぞれ %1 回と %2 回）</translation>
    </message>
    <message>
        <source>Paste in place of the runs</source>
        <translation>貼り付けて実験を入れ替える</translation>
    </message>
    <message numerus="yes">
        <source>%n run(s) pasted were added below the table&apos;s.</source>
        <translation>
            <numerusform>貼り付けた %n 回の実験を表の下に加えました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n run(s) copied were in the table already and were not added again.</source>
        <translation>
            <numerusform>コピーした実験のうち %n 回は表にすでにあるので、加えていません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The %n run(s) pasted replaced the table&apos;s %1.</source>
        <translation>
            <numerusform>表にあった %1 回の実験を、貼り付けた %n 回の実験と入れ替えました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was pasted: every run copied is in the table already (the same block pasted twice).</source>
        <translation>貼り付けていません。コピーした実験はすべて表にすでにあります（同じ部分を２回貼り付けています）。</translation>
    </message>
    <message>
        <source>Nothing was pasted: the copied cells hold no run.</source>
        <translation>貼り付けていません。コピーしたセルに実験の結果がありません。</translation>
    </message>
    <message>
        <source>Nothing was pasted: the copied cells are not the runs of a device&apos;s record or of the lab&apos;s class file.</source>
        <translation>貼り付けていません。コピーしたセルは、端末の記録やこのプログラムのクラスのファイルの実験ではありません。</translation>
    </message>
    <message>
        <source>%1 was not saved. The lab saves the class&apos;s runs as comma-separated text (.csv) or tab-separated text (.tsv, .txt): choose a name that ends so.</source>
        <translation>%1 は保存していません。クラスの実験は、コンマ区切り（.csv）かタブ区切り（.tsv、.txt）のテキストで保存します。名前の最後をそのどれかにしてください。</translation>
    </message>
    <message>
        <source>The counts are still being checked against the points.</source>
        <translation>ヌモラ回数がありうる数かどうかを、まだ確かめています。</translation>
    </message>
</context>
</TS>
