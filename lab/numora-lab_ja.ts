<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraLab</name>
    <message>
        <location filename="board_widget.cpp" line="117"/>
        <source>Momotaro here</source>
        <translation>桃太郎をここへ</translation>
    </message>
    <message>
        <location filename="board_widget.cpp" line="118"/>
        <source>The dog here</source>
        <translation>犬をここへ</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="38"/>
        <location filename="charts.cpp" line="45"/>
        <source>both search</source>
        <translation>２人が動くとき</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="39"/>
        <location filename="charts.cpp" line="45"/>
        <source>only the dog searches</source>
        <translation>１人が動くとき</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="52"/>
        <location filename="lab_window.cpp" line="403"/>
        <source>computing…</source>
        <translation>計算中…</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="121"/>
        <source>exact %1</source>
        <translation>期待値 %1</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="146"/>
        <source>meetings in one run</source>
        <translation>1 回の実験で出会った回数</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="183"/>
        <source>computing the map…</source>
        <translation>地図を計算中…</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="204"/>
        <source>M</source>
        <translation>桃</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="204"/>
        <source>W</source>
        <translation>1</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="204"/>
        <source>B</source>
        <translation>2</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="25"/>
        <source>The file is too large for a table of class results.</source>
        <translation>クラスの結果の表としては大きすぎるファイルです。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="28"/>
        <source>The file is not UTF-8 text.</source>
        <translation>UTF-8 のテキストファイルではありません。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="33"/>
        <source>The file is empty.</source>
        <translation>ファイルが空です。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="35"/>
        <source>The first line must be the column names &quot;both,dog_only&quot;.</source>
        <translation>1 行目は列の名前「both,dog_only」にしてください。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="41"/>
        <source>Line %1 does not have two columns.</source>
        <translation>%1 行目が 2 列になっていません。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="49"/>
        <source>Line %1: &quot;%2&quot; is not a count from 0 to %3.</source>
        <translation>%1 行目：「%2」は回数として読めません。0 以上 %3 以下の整数にしてください。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="54"/>
        <source>The file has more than %1 rows.</source>
        <translation>行の数が %1 を超えています。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="30"/>
        <source>when both move</source>
        <translation>２人が動くとき</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="30"/>
        <source>when one moves</source>
        <translation>１人が動くとき</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="42"/>
        <source>In one 180-second run they almost never meet in either mode.</source>
        <translation>180 秒の実験 1 回では、どちらのときもほとんど出会えません。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="44"/>
        <source>In one 180-second run, both modes meet about as often.</source>
        <translation>180 秒の実験 1 回で出会う回数は、どちらのときもほぼ同じです。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="46"/>
        <source>In one 180-second run, “%1” meets %2 times as often on average.</source>
        <translation>180 秒の実験 1 回では、「%1」の方が平均して %2 倍多く出会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="53"/>
        <source>Counted per step walked, “%1” meets sooner from these starting points.</source>
        <translation>歩いた歩数で比べると、この初期位置では「%1」の方が早く出会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="55"/>
        <source>But counted per step walked, “%1” meets sooner from these starting points.</source>
        <translation>ただし、歩いた歩数で比べると、この初期位置では「%1」の方が早く出会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="57"/>
        <source>Counted per step walked too, “%1” meets sooner from these starting points.</source>
        <translation>歩いた歩数で比べても、この初期位置では「%1」の方が早く出会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="59"/>
        <source>%1 %2</source>
        <extracomment>The two sentences one after the other; Japanese needs no blank between them.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="63"/>
        <source>The meeting experiment — the answer</source>
        <translation>ヌモラ実験 — 答え合わせ</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="82"/>
        <source>Starting points</source>
        <translation>初期位置</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="101"/>
        <source>The answer: expected meetings in one 180-second run</source>
        <translation>答え：180 秒の実験 1 回で出会う回数の期待値</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="130"/>
        <source>as fast as possible</source>
        <translation>最高速</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="133"/>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="160"/>
        <source>The race</source>
        <translation>競争</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="176"/>
        <source>The map</source>
        <translation>地図</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="184"/>
        <source>Type the meeting counts (ヌモラ回数) of the class&apos;s runs, one run per row.</source>
        <translation>クラスで行った実験のヌモラ回数を、実験 1 回につき 1 行ずつ入力してください。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="190"/>
        <source>Add a row</source>
        <translation>行を追加</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="191"/>
        <source>Remove the row</source>
        <translation>行を削除</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="199"/>
        <location filename="lab_window.cpp" line="541"/>
        <source>The class&apos;s results</source>
        <translation>クラスの結果</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="92"/>
        <source>Momotaro (x, y)</source>
        <translation>桃太郎 (x, y)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="95"/>
        <source>The dog (x, y)</source>
        <translation>犬 (x, y)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="129"/>
        <source>as in the experiment (a step every 0.2 s)</source>
        <translation>実験と同じ速さ（0.2 秒に1歩）</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="129"/>
        <source>10 times as fast</source>
        <translation>10 倍速</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="130"/>
        <source>100 times as fast</source>
        <translation>100 倍速</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="167"/>
        <source>Each cell is a starting point of the dog; M is Momotaro&apos;s. Blue: &quot;when both move&quot; meets more often in one run; the darker, the more. The letter: the mode that meets sooner per step walked, B when both move, W when one moves. Click a cell to move the dog there.</source>
        <translation>ます目は犬の初期位置、「桃」は桃太郎の初期位置です。青いほど、実験 1 回で「２人が動くとき」の方が多く出会えます。数字は歩数あたりで早く出会える方で、2 は「２人が動くとき」、1 は「１人が動くとき」です。ます目をクリックすると、犬の初期位置がそこに変わります。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="244"/>
        <source>Type a whole number from 0 to %1 (&quot;%2&quot; is not one).</source>
        <translation>0 以上 %1 以下の整数を入力してください（「%2」は入力できません）。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="251"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="252"/>
        <source>&amp;Open class results…</source>
        <translation>クラスの結果を開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="253"/>
        <source>Open class results</source>
        <translation>クラスの結果を開く</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="254"/>
        <location filename="lab_window.cpp" line="259"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="257"/>
        <source>&amp;Save class results…</source>
        <translation>クラスの結果を保存(&amp;S)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="258"/>
        <source>Save class results</source>
        <translation>クラスの結果を保存</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="259"/>
        <source>class-results.csv</source>
        <translation>クラスの結果.csv</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="262"/>
        <source>&amp;Handout (PDF)…</source>
        <translation>配布資料 (PDF)(&amp;H)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="263"/>
        <source>Handout</source>
        <translation>配布資料</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="263"/>
        <source>handout.pdf</source>
        <translation>配布資料.pdf</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="264"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="268"/>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="269"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="270"/>
        <source>&amp;Full screen for the projector</source>
        <translation>プロジェクター用の全画面表示(&amp;F)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="280"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="281"/>
        <source>The teachers&apos; &amp;guide</source>
        <translation>先生のための手引き(&amp;G)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="360"/>
        <source>The teachers&apos; guide is not installed (guide.ja.md in share/doc/numora).</source>
        <translation>先生のための手引きがインストールされていません（share/doc/numora の guide.ja.md）。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="366"/>
        <source>The teachers&apos; guide</source>
        <translation>先生のための手引き</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="419"/>
        <source>steps to the first meeting</source>
        <translation>初めて出会うまでの歩数の期待値</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="420"/>
        <source>meetings per 1000 steps in the long run</source>
        <translation>1000 歩あたりの出会いの回数（長期的な平均）</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="424"/>
        <source>Run by run, &quot;when one moves&quot; met as often or more often in %1 % of the pairs of runs (%2 simulated pairs).</source>
        <translation>1 回ずつ比べると、「１人が動くとき」の方が同じか多く出会ったのは %1 % でした（シミュレーション %2 組）。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="428"/>
        <source>Simulating pairs of runs…</source>
        <translation>1 回ずつの比較をシミュレーション中…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="477"/>
        <source>The class&apos;s mean: %1 %2, %3 %4</source>
        <translation>クラスの平均：%1 %2、%3 %4</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="490"/>
        <source>%1 could not be read (the table is as it was). %2</source>
        <translation>%1 を読み込めませんでした（表はそのままです）。%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="534"/>
        <source>Starting points: Momotaro (%1, %2), the dog (%3, %4).</source>
        <translation>初期位置：桃太郎 (%1, %2)、犬 (%3, %4)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="542"/>
        <source>%1: %2 runs, mean %3. %4: %5 runs, mean %6.</source>
        <translation>「%1」%2 回、平均 %3。「%4」%5 回、平均 %6。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="435"/>
        <source>%1 runs of each mode</source>
        <translation>それぞれ %1 回の実験が終了</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="439"/>
        <source>%1 s, %2 meetings</source>
        <translation>経過 %1 秒・出会い %2 回</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="443"/>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="443"/>
        <source>Start</source>
        <translation>スタート</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="484"/>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 を開けませんでした：%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="500"/>
        <location filename="lab_window.cpp" line="510"/>
        <location filename="lab_window.cpp" line="560"/>
        <source>%1 could not be written: %2</source>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="522"/>
        <source>%1 could not be written.</source>
        <translation>%1 に書き込めませんでした。</translation>
    </message>
</context>
</TS>
