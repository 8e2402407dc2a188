<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>CheckedFile</name>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="19" />
            <source>there is not enough free space on the disk</source>
            <translation>ディスクの空きが足りません</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="20" />
            <source>the disk is read-only</source>
            <translation>ディスクが読み取り専用です</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="22" />
            <source>there is no permission</source>
            <translation>書き込みや読み取りの権限がありません</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="23" />
            <source>there is no such file or folder</source>
            <translation>そのファイルやフォルダーがありません</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="24" />
            <source>a part of the name is not a folder</source>
            <translation>名前の途中にフォルダーでないものがあります</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="25" />
            <source>it is a folder</source>
            <translation>フォルダーです</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="26" />
            <source>the disk reported an error</source>
            <translation>ディスクがエラーを返しました</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="32" />
            <source>%1 could not be written: %2. Any file that was there is unchanged.</source>
            <translation>%1 に書き込めませんでした（%2）。元のファイルはそのままです。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="36" />
            <source>%1 is not a regular file (a folder, a device, a FIFO or a link); it was left as it was.</source>
            <translation>%1 は普通のファイルではない（フォルダー、デバイス、FIFO、リンクのどれか）ため、書き込まずにそのままにしました。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="57" />
            <source>No file name was given.</source>
            <translation>ファイル名が指定されていません。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="140" />
            <source>%1 could not be opened: %2.</source>
            <translation>%1 を開けませんでした（%2）。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="144" />
            <source>%1 is not a regular file (a folder, a device or a FIFO) and was not read.</source>
            <translation>%1 は普通のファイルではない（フォルダー、デバイス、FIFO のどれか）ため、読み込みませんでした。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="148" />
            <source>%1 is too large (more than %2 KiB) and was not read.</source>
            <translation>%1 は大きすぎる（%2 KiB を超える）ため、読み込みませんでした。</translation>
        </message>
        <message>
            <location filename="../checked_file/checked_file.cpp" line="159" />
            <source>%1 could not be read: %2.</source>
            <translation>%1 を読み込めませんでした（%2）。</translation>
        </message>
    </context>
    <context>
        <name>NumoraLab</name>
        <message>
            <location filename="board_widget.cpp" line="99" />
            <source>Momotaro here</source>
            <translation>桃太郎をここへ</translation>
        </message>
        <message>
            <location filename="board_widget.cpp" line="100" />
            <source>The dog here</source>
            <translation>犬をここへ</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="38" />
            <location filename="charts.cpp" line="45" />
            <location filename="class_table_model.cpp" line="112" />
            <location filename="column_chooser.cpp" line="54" />
            <location filename="lab_window.cpp" line="193" />
            <location filename="lab_window.cpp" line="401" />
            <location filename="lab_window.cpp" line="528" />
            <source>both search</source>
            <translation>２人で探す</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="39" />
            <location filename="charts.cpp" line="45" />
            <location filename="class_table_model.cpp" line="112" />
            <location filename="column_chooser.cpp" line="55" />
            <location filename="lab_window.cpp" line="193" />
            <location filename="lab_window.cpp" line="402" />
            <location filename="lab_window.cpp" line="528" />
            <source>only the dog searches</source>
            <translation>犬だけが探す</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="52" />
            <location filename="lab_window.cpp" line="388" />
            <source>computing…</source>
            <translation>計算中…</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="20" />
            <source>Expected meetings in one run</source>
            <translation>１回の実験で会う回数の期待値</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="42" />
            <source>Meetings in one run</source>
            <translation>１回の実験で会った回数</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="78" />
            <source>Map of the dog's starts</source>
            <translation>犬の初期位置の地図</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="99" />
            <location filename="charts.cpp" line="109" />
            <source>computing the map…</source>
            <translation>地図を計算中…</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="204" />
            <source>M</source>
            <translation>桃</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="204" />
            <source>W</source>
            <translation>待</translation>
        </message>
        <message>
            <location filename="charts.cpp" line="204" />
            <source>B</source>
            <translation>探</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="34" />
            <source>The file is too large for a table of class results.</source>
            <translation>クラスの結果の表としては大きすぎるファイルです。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="35" />
            <source>The file is empty.</source>
            <translation>ファイルが空です。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="36" />
            <source>The file has only one column; the counts of the two modes need two.</source>
            <translation>列が１つしかありません。２つのモードの回数には２列が必要です。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="37" />
            <source>Line %1: a quotation mark (") is not closed.</source>
            <translation>%1 行目：引用符（"）が閉じていません。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="38" />
            <source>The columns of the two counts were not chosen.</source>
            <translation>２つの回数の列が選ばれませんでした。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="39" />
            <source>The chosen columns are not two different columns of the file.</source>
            <translation>選んだ列が、ファイルの中の別々の２列になっていません。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="43" />
            <source>Line %1: "%2" is not a count from 0 to %3.</source>
            <translation>%1 行目：「%2」は 0〜%3 の回数ではありません。</translation>
        </message>
        <message>
            <location filename="class_file.cpp" line="45" />
            <source>The file has more than %1 rows.</source>
            <translation>%1 行より多くの行があります。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="23" />
            <source>In one 180-second run they almost never meet, whichever way they search.</source>
            <translation>180秒の実験１回では、どちらの探し方でもほとんど会えません。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="25" />
            <source>In one 180-second run, both ways meet about as often.</source>
            <translation>180秒の実験１回では、どちらの探し方でもほぼ同じ回数だけ会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="27" />
            <source>In one 180-second run, searching together meets %1 times as often on average.</source>
            <translation>180秒の実験１回では、２人で探す方が平均 %1 倍多く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="29" />
            <source>In one 180-second run, waiting meets %1 times as often on average.</source>
            <translation>180秒の実験１回では、待つ方が平均 %1 倍多く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="34" />
            <source>Counted per step walked, waiting meets sooner from these points.</source>
            <translation>歩いた歩数で比べると、この位置では待つ方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="35" />
            <source>Counted per step walked, searching together meets sooner from these points.</source>
            <translation>歩いた歩数で比べると、この位置では２人で探す方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="37" />
            <source>But counted per step walked, waiting meets sooner from these points.</source>
            <translation>ただし歩いた歩数で比べると、この位置では待つ方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="38" />
            <source>But counted per step walked, searching together meets sooner from these points.</source>
            <translation>ただし歩いた歩数で比べると、この位置では２人で探す方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="40" />
            <source>Counted per step walked too, waiting meets sooner from these points.</source>
            <translation>歩いた歩数で比べても、この位置では待つ方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="41" />
            <source>Counted per step walked too, searching together meets sooner from these points.</source>
            <translation>歩いた歩数で比べても、この位置では２人で探す方が早く会えます。</translation>
        </message>
        <message>
            <location filename="lab_text.cpp" line="43" />
            <source>%1 %2</source>
            <extracomment>The two sentences one after the other; Japanese needs no blank between them.</extracomment>
            <translation>%1%2</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="95" />
            <location filename="lab_window.cpp" line="515" />
            <location filename="lab_window.cpp" line="584" />
            <source>The meeting experiment — the answer</source>
            <translation>ヌモラ実験 — 答え合わせ</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="135" />
            <source>Starting points</source>
            <translation>最初の位置</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="145" />
            <source>Momotaro x, y</source>
            <translation>桃太郎 x, y</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="148" />
            <source>The dog x, y</source>
            <translation>犬 x, y</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="154" />
            <source>The answer: expected meetings in one 180-second run</source>
            <translation>答え：180秒の実験１回で会う回数の期待値</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="180" />
            <source>as in the experiment (200 ms a step)</source>
            <translation>実験と同じ速さ（１歩 200 ミリ秒）</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="180" />
            <source>× 10</source>
            <translation>10 倍</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="180" />
            <source>× 100</source>
            <translation>100 倍</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="181" />
            <source>as fast as possible</source>
            <translation>いちばん速く</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="184" />
            <source>Reset</source>
            <translation>リセット</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="208" />
            <source>The race</source>
            <translation>競争</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="215" />
            <source>Each cell is a start of the dog, with Momotaro (M) where he is. Blue: searching together meets more often per run; the darker, the more. The letter: which meets sooner per step walked, B searching together, W waiting. Click a cell to move the dog.</source>
            <translation>ます目は犬の最初の位置です（桃は桃太郎の位置）。青いほど、２人で探す方が実験１回で多く会えます。文字は歩数あたり早く会える方で、探は２人で探す、待は待つ方です。ます目をクリックすると犬がそこへ移ります。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="221" />
            <source>The map</source>
            <translation>地図</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="241" />
            <source>Type the meeting counts (ヌモラ回数) of the class's runs, one run per row.</source>
            <translation>クラスの実験のヌモラ回数を、１回の実験ごとに１行ずつ入力してください。</translation>
        </message>
        <message>
            <location filename="class_table_model.cpp" line="54" />
            <location filename="lab_window.cpp" line="245" />
            <source>Add a row</source>
            <translation>行を追加</translation>
        </message>
        <message>
            <location filename="class_table_model.cpp" line="62" />
            <location filename="lab_window.cpp" line="246" />
            <source>Remove the row</source>
            <translation>行を削除</translation>
        </message>
        <message>
            <location filename="class_table_model.cpp" line="70" />
            <location filename="lab_window.cpp" line="235" />
            <source>Clear</source>
            <translation>消去</translation>
        </message>
        <message>
            <location filename="class_table_model.cpp" line="92" />
            <location filename="lab_window.cpp" line="231" />
            <source>Paste</source>
            <translation>貼り付け</translation>
        </message>
        <message>
            <location filename="class_table_model.cpp" line="131" />
            <source>Type a count</source>
            <translation>回数の入力</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="253" />
            <location filename="lab_window.cpp" line="555" />
            <source>The class's results</source>
            <translation>クラスの結果</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="284" />
            <source>"%1" is not a count from 0 to %2.</source>
            <translation>「%1」は 0〜%2 の回数ではありません。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="292" />
            <source>&amp;File</source>
            <translation>ファイル(&amp;F)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="293" />
            <source>&amp;Open class results…</source>
            <translation>クラスの結果を開く(&amp;O)…</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="294" />
            <location filename="lab_window.cpp" line="465" />
            <source>Open class results</source>
            <translation>クラスの結果を開く</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="106" />
            <source>CSV files (*.csv)</source>
            <translation>CSV ファイル (*.csv)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="298" />
            <source>&amp;Save class results…</source>
            <translation>クラスの結果を保存(&amp;S)…</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="104" />
            <source>Save class results</source>
            <translation>クラスの結果を保存</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="100" />
            <source>The class's results have changed since they were last saved. Save them?</source>
            <translation>クラスの結果が、最後に保存してから変わっています。保存しますか？</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="105" />
            <source>class-results.csv</source>
            <translation>クラスの結果.csv</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="110" />
            <source>The race has %1 runs from the starting points shown. Discard them and start over from the new points?</source>
            <translation>競争には、いま表示している初期位置からの実験が %1 回あります。これを捨てて、新しい位置からやり直しますか？</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="275" />
            <source>The table holds at most %1 rows.</source>
            <translation>表に入れられるのは %1 行までです。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="295" />
            <source>Tables (*.csv *.tsv *.txt);;All files (*)</source>
            <translation>表のファイル (*.csv *.tsv *.txt);;すべてのファイル (*)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="299" />
            <source>&amp;Handout (PDF)…</source>
            <translation>配布資料 (PDF)(&amp;H)…</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="300" />
            <source>Handout</source>
            <translation>配布資料</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="300" />
            <source>handout.pdf</source>
            <translation>配布資料.pdf</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="301" />
            <source>PDF files (*.pdf)</source>
            <translation>PDF ファイル (*.pdf)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="304" />
            <source>&amp;Print the handout…</source>
            <translation>配布資料を印刷(&amp;P)…</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="306" />
            <source>&amp;Quit</source>
            <translation>終了(&amp;Q)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="307" />
            <source>&amp;Edit</source>
            <translation>編集(&amp;E)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="308" />
            <source>&amp;Undo</source>
            <translation>元に戻す(&amp;U)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="310" />
            <source>&amp;Redo</source>
            <translation>やり直す(&amp;R)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="314" />
            <source>&amp;Help</source>
            <translation>ヘルプ(&amp;H)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="315" />
            <source>The teachers' &amp;guide</source>
            <translation>先生のための手引き(&amp;G)</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="331" />
            <source>The teachers' guide is not installed (guide.ja.md in share/doc/numora).</source>
            <translation>先生のための手引きがインストールされていません（share/doc/numora の guide.ja.md）。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="337" />
            <source>The teachers' guide</source>
            <translation>先生のための手引き</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="403" />
            <location filename="lab_window.cpp" line="530" />
            <source>steps to the first meeting</source>
            <translation>最初に会うまでの歩数</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="404" />
            <location filename="lab_window.cpp" line="531" />
            <source>meetings per 1000 steps in the long run</source>
            <translation>長い目で見た 1000 歩あたりの出会い</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="407" />
            <location filename="lab_window.cpp" line="544" />
            <source>Searching together meets %1 times as often per run.</source>
            <translation>実験１回あたり、２人で探す方が %1 倍会えます。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="409" />
            <location filename="lab_window.cpp" line="547" />
            <source>In %1 % of single runs, waiting met as often or more often (%2 simulated pairs).</source>
            <translation>１回ずつ比べると、%1 % の場合は待つ方が同じか多く会いました（シミュレーション %2 組）。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="412" />
            <source>Simulating paired runs…</source>
            <translation>１回ずつの比較をシミュレーション中…</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="420" />
            <source>%1 runs of each mode</source>
            <translation>各モード %1 回</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="421" />
            <source>Pause</source>
            <translation>一時停止</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="421" />
            <source>Start</source>
            <translation>スタート</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="424" />
            <location filename="lab_window.cpp" line="649" />
            <source>Replace the table</source>
            <translation>表の置き換え</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="430" />
            <source>The class's mean: both search %1, only the dog searches %2</source>
            <translation>クラスの平均：２人で探す %1、犬だけが探す %2</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="602" />
            <source>Print the handout</source>
            <translation>配布資料を印刷</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="619" />
            <source>Discard</source>
            <translation>破棄</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="447" />
            <source>%1 was not read, and nothing on screen changed. %2</source>
            <translation>%1 は読み込まず、画面も変えていません。%2</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="589" />
            <source>%1 could not be written.</source>
            <translation>%1 に書き込めませんでした。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="516" />
            <source>Momotaro starts at %1,%2 and the dog at %3,%4.</source>
            <translation>桃太郎は %1,%2、犬は %3,%4 から出発します。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="442" />
            <source>Nothing was pasted: "%1" is not a count from 0 to %2.</source>
            <translation>貼り付けませんでした：「%1」は 0〜%2 の回数ではありません。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="452" />
            <source>Nothing on screen changed.</source>
            <translation>画面の表は変わっていません。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="456" />
            <source>The file is not text in UTF-8 or Shift_JIS.</source>
            <translation>UTF-8 や Shift_JIS のテキストファイルではありません。</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="529" />
            <source>meetings in one run (expected)</source>
            <translation>実験１回で会う回数（期待値）</translation>
        </message>
        <message>
            <location filename="lab_window.cpp" line="556" />
            <source>%1 runs with both searching, mean %2; %3 runs with only the dog searching, mean %4.</source>
            <translation>２人で探す実験 %1 回、平均 %2。犬だけが探す実験 %3 回、平均 %4。</translation>
        </message>
        <message>
            <location filename="column_chooser.cpp" line="21" />
            <source>Choose the columns of the counts</source>
            <translation>回数の列を選ぶ</translation>
        </message>
        <message>
            <location filename="column_chooser.cpp" line="23" />
            <source>The file does not name the columns of the two counts. Here are its first rows: choose the column of each mode.</source>
            <translation>このファイルには、２つの回数の列の名前がありません。最初の数行を表示しています。それぞれのモードの列を選んでください。</translation>
        </message>
        <message>
            <location filename="column_chooser.cpp" line="34" />
            <source>Column %1</source>
            <translation>%1 列目</translation>
        </message>
        <message>
            <location filename="column_chooser.cpp" line="56" />
            <source>The first row holds the names of the columns</source>
            <translation>１行目は列の名前</translation>
        </message>
    </context>
</TS>