<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraLab</name>
    <message>
        <location filename="board_widget.cpp" line="99"/>
        <source>Momotaro here</source>
        <translation>桃太郎をここへ</translation>
    </message>
    <message>
        <location filename="board_widget.cpp" line="100"/>
        <source>The dog here</source>
        <translation>犬をここへ</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="136"/>
        <location filename="lab_window.cpp" line="170"/>
        <location filename="lab_window.cpp" line="319"/>
        <source>both search</source>
        <translation>２人で探す</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="136"/>
        <location filename="lab_window.cpp" line="170"/>
        <location filename="lab_window.cpp" line="320"/>
        <source>only the dog searches</source>
        <translation>犬だけが探す</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="306"/>
        <source>computing…</source>
        <translation>計算中…</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="20"/>
        <source>Expected meetings in one run</source>
        <translation>１回の実験で会う回数の期待値</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="42"/>
        <source>Meetings in one run</source>
        <translation>１回の実験で会った回数</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="78"/>
        <source>Map of the dog&apos;s starts</source>
        <translation>犬の初期位置の地図</translation>
    </message>
    <message>
        <location filename="charts.cpp" line="99"/>
        <location filename="charts.cpp" line="109"/>
        <source>computing the map…</source>
        <translation>地図を計算中…</translation>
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
        <translation>１行目は列の名前「both,dog_only」でなければなりません。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="41"/>
        <source>Line %1 does not have two columns.</source>
        <translation>%1 行目が２列になっていません。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="49"/>
        <source>Line %1: &quot;%2&quot; is not a count from 0 to %3.</source>
        <translation>%1 行目：「%2」は 0〜%3 の回数ではありません。</translation>
    </message>
    <message>
        <location filename="class_csv.cpp" line="54"/>
        <source>The file has more than %1 rows.</source>
        <translation>%1 行より多くの行があります。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="23"/>
        <source>In one 180-second run they almost never meet, whichever way they search.</source>
        <translation>180秒の実験１回では、どちらの探し方でもほとんど会えません。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="25"/>
        <source>In one 180-second run, both ways meet about as often.</source>
        <translation>180秒の実験１回では、どちらの探し方でもほぼ同じ回数だけ会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="27"/>
        <source>In one 180-second run, searching together meets %1 times as often on average.</source>
        <translation>180秒の実験１回では、２人で探す方が平均 %1 倍多く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="29"/>
        <source>In one 180-second run, waiting meets %1 times as often on average.</source>
        <translation>180秒の実験１回では、待つ方が平均 %1 倍多く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="34"/>
        <source>Counted per step walked, waiting meets sooner from these points.</source>
        <translation>歩いた歩数で比べると、この位置では待つ方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="35"/>
        <source>Counted per step walked, searching together meets sooner from these points.</source>
        <translation>歩いた歩数で比べると、この位置では２人で探す方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="37"/>
        <source>But counted per step walked, waiting meets sooner from these points.</source>
        <translation>ただし歩いた歩数で比べると、この位置では待つ方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="38"/>
        <source>But counted per step walked, searching together meets sooner from these points.</source>
        <translation>ただし歩いた歩数で比べると、この位置では２人で探す方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="40"/>
        <source>Counted per step walked too, waiting meets sooner from these points.</source>
        <translation>歩いた歩数で比べても、この位置では待つ方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="41"/>
        <source>Counted per step walked too, searching together meets sooner from these points.</source>
        <translation>歩いた歩数で比べても、この位置では２人で探す方が早く会えます。</translation>
    </message>
    <message>
        <location filename="lab_text.cpp" line="43"/>
        <source>%1 %2</source>
        <extracomment>The two sentences one after the other; Japanese needs no blank between them.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="59"/>
        <source>The meeting experiment — the answer</source>
        <translation>ヌモラ実験 — 答え合わせ</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="78"/>
        <source>Starting points</source>
        <translation>最初の位置</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="88"/>
        <source>Momotaro x, y</source>
        <translation>桃太郎 x, y</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="91"/>
        <source>The dog x, y</source>
        <translation>犬 x, y</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="97"/>
        <source>The answer: expected meetings in one 180-second run</source>
        <translation>答え：180秒の実験１回で会う回数の期待値</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="123"/>
        <source>as in the experiment (200 ms a step)</source>
        <translation>実験と同じ速さ（１歩 200 ミリ秒）</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="123"/>
        <source>× 10</source>
        <translation>10 倍</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="123"/>
        <source>× 100</source>
        <translation>100 倍</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="124"/>
        <source>as fast as possible</source>
        <translation>いちばん速く</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="127"/>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="151"/>
        <source>The race</source>
        <translation>競争</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="158"/>
        <source>Each cell is a start of the dog, with Momotaro (M) where he is. Blue: searching together meets more often per run; the darker, the more. The letter: which meets sooner per step walked, B searching together, W waiting. Click a cell to move the dog.</source>
        <translation>ます目は犬の最初の位置です（桃は桃太郎の位置）。青いほど、２人で探す方が実験１回で多く会えます。文字は歩数あたり早く会える方で、探は２人で探す、待は待つ方です。ます目をクリックすると犬がそこへ移ります。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="164"/>
        <source>The map</source>
        <translation>地図</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="172"/>
        <source>Type the meeting counts (ヌモラ回数) of the class&apos;s runs, one run per row.</source>
        <translation>クラスの実験のヌモラ回数を、１回の実験ごとに１行ずつ入力してください。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="176"/>
        <source>Add a row</source>
        <translation>行を追加</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="177"/>
        <source>Remove the row</source>
        <translation>行を削除</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="184"/>
        <location filename="lab_window.cpp" line="435"/>
        <source>The class&apos;s results</source>
        <translation>クラスの結果</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="226"/>
        <source>&quot;%1&quot; is not a count from 0 to %2.</source>
        <translation>「%1」は 0〜%2 の回数ではありません。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="233"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="234"/>
        <source>&amp;Open class results…</source>
        <translation>クラスの結果を開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="235"/>
        <source>Open class results</source>
        <translation>クラスの結果を開く</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="236"/>
        <location filename="lab_window.cpp" line="241"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="239"/>
        <source>&amp;Save class results…</source>
        <translation>クラスの結果を保存(&amp;S)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="240"/>
        <source>Save class results</source>
        <translation>クラスの結果を保存</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="241"/>
        <source>class-results.csv</source>
        <translation>クラスの結果.csv</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="244"/>
        <source>&amp;Handout (PDF)…</source>
        <translation>配布資料 (PDF)(&amp;H)…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="245"/>
        <source>Handout</source>
        <translation>配布資料</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="245"/>
        <source>handout.pdf</source>
        <translation>配布資料.pdf</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="246"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="250"/>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="251"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="252"/>
        <source>The teachers&apos; &amp;guide</source>
        <translation>先生のための手引き(&amp;G)</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="268"/>
        <source>The teachers&apos; guide is not installed (guide.ja.md in share/doc/numora).</source>
        <translation>先生のための手引きがインストールされていません（share/doc/numora の guide.ja.md）。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="274"/>
        <source>The teachers&apos; guide</source>
        <translation>先生のための手引き</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="321"/>
        <source>steps to the first meeting</source>
        <translation>最初に会うまでの歩数</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="322"/>
        <source>meetings per 1000 steps in the long run</source>
        <translation>長い目で見た 1000 歩あたりの出会い</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="325"/>
        <source>Searching together meets %1 times as often per run.</source>
        <translation>実験１回あたり、２人で探す方が %1 倍会えます。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="327"/>
        <source>In %1 % of single runs, waiting met as often or more often (%2 simulated pairs).</source>
        <translation>１回ずつ比べると、%1 % の場合は待つ方が同じか多く会いました（シミュレーション %2 組）。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="330"/>
        <source>Simulating paired runs…</source>
        <translation>１回ずつの比較をシミュレーション中…</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="338"/>
        <source>%1 runs of each mode</source>
        <translation>各モード %1 回</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="339"/>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="339"/>
        <source>Start</source>
        <translation>スタート</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="373"/>
        <source>The class&apos;s mean: both search %1, only the dog searches %2</source>
        <translation>クラスの平均：２人で探す %1、犬だけが探す %2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="379"/>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 を開けません：%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="385"/>
        <source>%1 was not read, and nothing on screen changed. %2</source>
        <translation>%1 は読み込まず、画面も変えていません。%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="395"/>
        <location filename="lab_window.cpp" line="405"/>
        <location filename="lab_window.cpp" line="453"/>
        <source>%1 could not be written: %2</source>
        <translation>%1 に書き込めませんでした：%2</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="417"/>
        <source>%1 could not be written.</source>
        <translation>%1 に書き込めませんでした。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="429"/>
        <source>Momotaro starts at %1,%2 and the dog at %3,%4.</source>
        <translation>桃太郎は %1,%2、犬は %3,%4 から出発します。</translation>
    </message>
    <message>
        <location filename="lab_window.cpp" line="436"/>
        <source>%1 runs with both searching, mean %2; %3 runs with only the dog searching, mean %4.</source>
        <translation>２人で探す実験 %1 回、平均 %2。犬だけが探す実験 %3 回、平均 %4。</translation>
    </message>
</context>
</TS>
