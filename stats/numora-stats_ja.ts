<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraStats</name>
    <message>
        <source>Meetings per run for every start of the dog</source>
        <translation>犬の初期位置ごとの、実験 1 回で会う回数</translation>
    </message>
    <message>
        <source>(see --help)</source>
        <translation>（--help を参照）</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>出力を書き込めません: %1</translation>
    </message>
    <message>
        <source>Which search is faster? Compares the two modes of the meeting experiment ヌモラ実験: both walkers move (２人が動くとき) or only the dog moves while Momotaro waits (１人が動くとき). It plays many 180-second runs under exactly the program&apos;s rules (both timers every 200 ms, the dog&apos;s first; the restart tick after a meeting; the edge rule) and computes the exact expected meetings per run from the Markov chain of those rules.</source>
        <translation>どちらの探し方が早く会えるか。ヌモラ実験の 2 つのモード、２人とも探す（２人が動くとき）と、桃太郎は待って犬だけが探す（１人が動くとき）を比べます。プログラムと全く同じ規則（2 つのタイマーが 200 ミリ秒ごと、犬が先。会った次の刻みで最初の位置に戻る。端の規則）で 180 秒の実験を何度も行い、その規則のマルコフ連鎖から、実験 1 回で会う回数の正確な期待値を求めます。</translation>
    </message>
    <message>
        <source>Figures: &apos;exact&apos; are expectations from the chain; &apos;simulated&apos; are means of the runs with a 95 % confidence interval. Times are seconds from Start. Exit status: 0 on success, 1 when the output or the plot cannot be written, 2 on bad arguments.</source>
        <translation>数値：「期待値」は連鎖から求めた期待値、「シミュレーション」は実験の平均と 95 % 信頼区間です。時間はスタートからの秒数です。終了ステータス：成功は 0、出力や図を書き込めないときは 1、引数が正しくないときは 2。</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>このヘルプを表示して終わる</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>バージョンを表示して終わる</translation>
    </message>
    <message>
        <source>Momotaro&apos;s starting point X,Y (0 to 10; default 4,4)</source>
        <translation>桃太郎の初期位置 X,Y（0〜10。既定は 4,4）</translation>
    </message>
    <message>
        <source>the dog&apos;s starting point X,Y (0 to 10; default 6,4)</source>
        <translation>犬の初期位置 X,Y（0〜10。既定は 6,4）</translation>
    </message>
    <message>
        <source>simulated runs of each mode (1 to 10000000; default 10000)</source>
        <translation>各モードの実験の回数（1〜10000000。既定は 10000）</translation>
    </message>
    <message>
        <source>seed of the simulation (0 to 18446744073709551615; default 1); the same seed gives the same figures</source>
        <translation>乱数の種（0〜18446744073709551615。既定は 1）。同じ種なら同じ結果になります</translation>
    </message>
    <message>
        <source>threads for the simulation and the map (1 to 256; default %1)</source>
        <translation>実験と地図に使うスレッド数（1〜256。既定は %1）</translation>
    </message>
    <message>
        <source>also compare the modes at an equal number of walker steps: expected steps to the first meeting and meetings per 1000 steps in the long run</source>
        <translation>歩いた歩数をそろえた比較も出す：最初に会うまでの歩数の期待値と、1000 歩あたりに会う回数（長期的な平均）</translation>
    </message>
    <message>
        <source>also give, for Momotaro&apos;s start, an 11 x 11 table over every start of the dog: exact meetings per run of each mode, their ratio, and the faster per step (in CSV, the map&apos;s table instead of the figures)</source>
        <translation>桃太郎の位置について、犬のすべての初期位置の 11 x 11 の表も出す：各モードの実験 1 回で会う回数の期待値、その比、歩数あたり速い方（CSV では数値の表の代わりに地図の表）</translation>
    </message>
    <message>
        <source>draw the map and the histograms of counts into this PNG file, a new one or a regular file (implies --map)</source>
        <translation>地図と回数のヒストグラムをこの PNG ファイル（新しいファイルか通常のファイル）に描く（--map を含む）</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>output: table, csv or json (default table)</source>
        <translation>出力の形式：table、csv、json（既定は table）</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>余分な引数 &apos;%1&apos; があります</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 が 2 回以上指定されています</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a point X,Y with X and Y from 0 to 10</source>
        <translation>--%1: &apos;%2&apos; は X,Y（X と Y は 0〜10）の形の位置ではありません</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not a whole number from %3 to %4</source>
        <translation>--%1: &apos;%2&apos; は %3〜%4 の整数ではありません</translation>
    </message>
    <message>
        <source>--format: &apos;%1&apos; is not table, csv or json</source>
        <translation>--format: &apos;%1&apos; は table、csv、json のどれでもありません</translation>
    </message>
    <message>
        <source>--plot needs a file name</source>
        <translation>--plot にはファイル名が必要です</translation>
    </message>
    <message>
        <source>simulating</source>
        <translation>実験中</translation>
    </message>
    <message>
        <source>computing the map</source>
        <translation>地図を計算中</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>needs %1 runs</source>
        <translation>%1 回以上必要</translation>
    </message>
    <message>
        <source>Momotaro %1, the dog %2; %3 runs of each mode, seed %4</source>
        <translation>桃太郎 %1、犬 %2。各モード %3 回、乱数の種 %4</translation>
    </message>
    <message>
        <source>exact meetings per run</source>
        <translation>実験 1 回で会う回数（期待値）</translation>
    </message>
    <message>
        <source>simulated mean</source>
        <translation>シミュレーションの平均</translation>
    </message>
    <message>
        <source>  95 % interval</source>
        <translation>  95 % 信頼区間</translation>
    </message>
    <message>
        <source>  standard deviation</source>
        <translation>  標準偏差</translation>
    </message>
    <message>
        <source>first meeting, unlimited (s)</source>
        <extracomment>The exact expected seconds to the first meeting for walkers that go on past 180 s until they meet.</extracomment>
        <translation>最初に会うまで、期待値（秒）</translation>
    </message>
    <message>
        <source>  exact</source>
        <translation>  厳密な値</translation>
    </message>
    <message>
        <source>first meeting, mean (s)</source>
        <translation>最初に会うまで、平均（秒）</translation>
    </message>
    <message>
        <source>first meeting, median (s)</source>
        <translation>最初に会うまで、中央値（秒）</translation>
    </message>
    <message>
        <source>runs without a meeting</source>
        <translation>一度も会わなかった実験</translation>
    </message>
    <message>
        <source>steps to the first meeting</source>
        <translation>最初に会うまで、期待値（２人の歩数）</translation>
    </message>
    <message>
        <source>meetings per 1000 steps (long run)</source>
        <translation>1000 歩あたりに会う回数（長期平均）</translation>
    </message>
    <message>
        <source>paired runs: searching together met more often in %1 %, fewer times in %2 %, as often in %3 %</source>
        <translation>1 回ずつ比べると：「２人が動くとき」の方が多く会ったのは %1 %、少なかったのは %2 %、同じ回数は %3 %</translation>
    </message>
    <message>
        <source>meetings</source>
        <translation>会った回数</translation>
    </message>
    <message>
        <source>runs (both)</source>
        <translation>実験（２人が動くとき）</translation>
    </message>
    <message>
        <source>runs (dog only)</source>
        <translation>実験（１人が動くとき）</translation>
    </message>
    <message>
        <source>(the dog&apos;s start: x across, y down; Momotaro at %1)</source>
        <translation>（犬の初期位置：x は横、y は下向き。桃太郎は %1）</translation>
    </message>
    <message>
        <source>exact meetings per run, both move</source>
        <translation>実験 1 回で会う回数（期待値）、２人が動くとき</translation>
    </message>
    <message>
        <source>exact meetings per run, only the dog moves</source>
        <translation>実験 1 回で会う回数（期待値）、１人が動くとき</translation>
    </message>
    <message>
        <source>ratio both / dog only</source>
        <translation>比（２人が動くとき ／ １人が動くとき）</translation>
    </message>
    <message>
        <source>per step, the faster: %1 both move, %2 only the dog moves</source>
        <translation>歩数あたり速い方：%1 は２人が動くとき、%2 は１人が動くとき</translation>
    </message>
    <message>
        <source>Meetings in one 180-second run</source>
        <translation>180 秒の実験 1 回で会う回数</translation>
    </message>
    <message>
        <source>%1 simulated runs of each mode; Momotaro at %2,%3, the dog at %4,%5</source>
        <translation>各モード %1 回の実験。桃太郎 %2,%3、犬 %4,%5</translation>
    </message>
    <message>
        <source>cannot write %1: the picture could not be encoded</source>
        <translation>%1 を書き込めません：図を PNG にできませんでした</translation>
    </message>
    <message>
        <source>Momotaro at %1,%2; the dog&apos;s chosen start outlined</source>
        <translation>桃太郎は %1,%2。太枠は選んだ犬の初期位置</translation>
    </message>
</context>
</TS>
