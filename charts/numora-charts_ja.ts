<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>NumoraCharts</name>
    <message>
        <source>both move</source>
        <translation>２人が動くとき</translation>
    </message>
    <message>
        <source>only the dog moves</source>
        <translation>１人が動くとき</translation>
    </message>
    <message>
        <source>computing…</source>
        <translation>計算中…</translation>
    </message>
    <message>
        <source>Expected meetings in one run: still being computed.</source>
        <translation>実験 1 回で会う回数の期待値：計算中です。</translation>
    </message>
    <message>
        <source>Expected meetings in one run: %1 %2, %3 %4; ratio %5.</source>
        <translation>実験 1 回で会う回数の期待値：「%1」%2、「%3」%4。比 %5。</translation>
    </message>
    <message>
        <source>expected value</source>
        <translation>期待値</translation>
    </message>
    <message>
        <source>the class (its mean)</source>
        <translation>クラスの結果（平均）</translation>
    </message>
    <message>
        <source>runs</source>
        <translation>度数</translation>
    </message>
    <message>
        <source>meetings in one run</source>
        <translation>1 回の実験で会った回数</translation>
    </message>
    <message>
        <source>expected %1</source>
        <translation>期待値 %1</translation>
    </message>
    <message>
        <source>class mean %1</source>
        <translation>クラスの平均 %1</translation>
    </message>
    <message>
        <source>Meetings in one run. Expected value: %1 %2, %3 %4.</source>
        <translation>1 回の実験で会った回数。期待値：%1 %2、%3 %4。</translation>
    </message>
    <message>
        <source>Simulated runs: %1 %2, %3 %4.</source>
        <translation>シミュレーションの回数：%1 %2 回、%3 %4 回。</translation>
    </message>
    <message>
        <source>The class&apos;s mean: %1 %2 (%3 runs), %4 %5 (%6 runs).</source>
        <translation>クラスの平均：%1 %2（%3 回）、%4 %5（%6 回）。</translation>
    </message>
    <message>
        <source>B</source>
        <translation>探</translation>
    </message>
    <message>
        <source>W</source>
        <translation>待</translation>
    </message>
    <message>
        <source>ratio of meetings per run</source>
        <translation>実験 1 回で会う回数の比</translation>
    </message>
    <message>
        <source>%1 ÷ %2</source>
        <translation>%1 ÷ %2</translation>
    </message>
    <message>
        <source>1 (equal)</source>
        <translation>1（同じ）</translation>
    </message>
    <message>
        <source>letter: fewer steps to meet — %1 both move, %2 only the dog moves, = equal; %3 Momotaro</source>
        <translation>文字は 1 歩あたり：歩数の少ない方。「%1」は「２人が動くとき」、「%2」は「１人が動くとき」（桃太郎は待つ）、「＝」はほぼ同じ。「%3」は桃太郎の位置</translation>
    </message>
    <message>
        <source>M</source>
        <translation>桃</translation>
    </message>
    <message>
        <source>Map of the dog&apos;s starts, Momotaro at (%1, %2). Ratio of meetings per run, %3 ÷ %4: from %5 to %6.</source>
        <translation>犬の初期位置ごとの地図。桃太郎は (%1, %2)。実験 1 回で会う回数の比（「%3」÷「%4」）は %5 から %6。</translation>
    </message>
    <message>
        <source>The dog at (%1, %2): ratio %3, fewer steps to meet: %4.</source>
        <translation>犬が (%1, %2) のとき：比 %3。少ない歩数で会えるのは「%4」。</translation>
    </message>
    <message>
        <source>equal</source>
        <translation>同じ</translation>
    </message>
    <message>
        <source>%1 simulated runs of each mode</source>
        <translation>シミュレーションの回数：どちらの動き方も %1 回</translation>
    </message>
    <message>
        <source>Expected meetings in one run</source>
        <translation>実験 1 回で会う回数の期待値</translation>
    </message>
    <message>
        <source>Meetings in one run</source>
        <translation>1 回の実験で会った回数</translation>
    </message>
    <message>
        <source>Map of the dog&apos;s starts</source>
        <translation>犬の初期位置ごとの地図</translation>
    </message>
    <message>
        <source>The class&apos;s runs against the theory</source>
        <translation>クラスの結果と理論</translation>
    </message>
    <message>
        <source>bars: the class</source>
        <translation>棒：クラスの結果</translation>
    </message>
    <message>
        <source>line: theory (chance)</source>
        <translation>折れ線：理論（確率）</translation>
    </message>
    <message>
        <source>line: the race&apos;s runs (relative frequency)</source>
        <translation>折れ線：競争のシミュレーション（相対度数）</translation>
    </message>
    <message>
        <source>relative frequency</source>
        <translation>相対度数</translation>
    </message>
    <message>
        <source>%1: %2 runs of the class, mean %3, expected %4</source>
        <translation>%1：クラスの %2 回、平均 %3 回（期待値 %4 回）</translation>
    </message>
    <message>
        <source>%1: no runs of the class yet (expected %2)</source>
        <translation>%1：クラスの結果はまだありません（期待値 %2 回）</translation>
    </message>
    <message>
        <source>In theory, &quot;when one moves&quot; meets as often or more often in %1 % of pairs of runs.</source>
        <translation>理論では、1 回ずつ比べると「１人が動くとき」の方が同じか多く会う組は %1 % です。</translation>
    </message>
    <message>
        <source>The class&apos;s %1 pairs: &quot;when one moves&quot; as often or more in %2 (%3 %); theory %4 %.</source>
        <translation>クラスの %1 組のうち「１人が動くとき」が同じか多かったのは %2 組（%3 %）、理論では %4 %</translation>
    </message>
</context>
</TS>
