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
        <translation>文字：少ない歩数で会える方。「%1」は「２人が動くとき」、「%2」は「１人が動くとき」（桃太郎は待つ）、「＝」は同じ。「%3」は桃太郎の位置</translation>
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
</context>
</TS>
