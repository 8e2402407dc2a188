// The charts' words through Qt's translations, for the description.
#include "charts/charts.h"

namespace numora::charts {

// Looked up at each call, so the name follows the translation installed at that moment; chartWords
// takes both names from these two functions.
QString bothName() { return NumoraCharts::tr("both move"); }
QString oneName() { return NumoraCharts::tr("only the dog moves"); }

// Builds a new Words at each call and keeps none, so a chart described after a change of
// translation gets the new language. The English text is the lookup key: if it is altered here, tr
// finds no translation and returns the English until the translation file has the new text.
chart::Words chartWords() {
    // toStdString gives UTF-8, which fromStdString reads back when the texts are painted.
    const auto s = [](const QString& t) { return t.toStdString(); };
    chart::Words w;
    w.both = s(bothName());
    w.one = s(oneName());
    w.computing = s(NumoraCharts::tr("computing…"));
    w.expectedValue = s(NumoraCharts::tr("expected value"));
    w.theClass = s(NumoraCharts::tr("the class (its mean)"));
    // Numbered places such as %1 stay unfilled here. A translation may put them in another order,
    // but must keep each number's meaning.
    w.expectedAt = s(NumoraCharts::tr("expected %1"));
    w.classMeanAt = s(NumoraCharts::tr("class mean %1"));
    w.runs = s(NumoraCharts::tr("runs"));
    w.meetingsInOneRun = s(NumoraCharts::tr("meetings in one run"));
    w.ratioTitle = s(NumoraCharts::tr("ratio of meetings per run"));
    w.ratioOf = s(NumoraCharts::tr("%1 ÷ %2"));
    w.equal = s(NumoraCharts::tr("1 (equal)"));
    w.letterBoth = s(NumoraCharts::tr("B"));
    w.letterOne = s(NumoraCharts::tr("W"));
    w.letterMomo = s(NumoraCharts::tr("M"));
    // The letters are places, not written out, because they are translated words of their own:
    // letterBoth, letterOne and letterMomo.
    w.letterLegend =
        s(NumoraCharts::tr("letter: fewer steps to meet — %1 both move, %2 only the dog moves, = equal; %3 Momotaro"));
    w.runsHeld = s(NumoraCharts::tr("%1 simulated runs of each mode"));
    w.barsName = s(NumoraCharts::tr("Expected meetings in one run"));
    w.histogramName = s(NumoraCharts::tr("Meetings in one run"));
    w.mapName = s(NumoraCharts::tr("Map of the dog's starts"));
    w.barsComputing = s(NumoraCharts::tr("Expected meetings in one run: still being computed."));
    w.barsSay = s(NumoraCharts::tr("Expected meetings in one run: %1 %2, %3 %4; ratio %5."));
    w.histogramSay = s(NumoraCharts::tr("Meetings in one run. Expected value: %1 %2, %3 %4."));
    w.histogramRunsSay = s(NumoraCharts::tr("Simulated runs: %1 %2, %3 %4."));
    w.histogramClassSay = s(NumoraCharts::tr("The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs)."));
    w.mapSay = s(NumoraCharts::tr(
        "Map of the dog's starts, Momotaro at (%1, %2). Ratio of meetings per run, %3 ÷ %4: from %5 to %6."));
    w.mapDogSay = s(NumoraCharts::tr("The dog at (%1, %2): ratio %3, fewer steps to meet: %4."));
    w.equalWord = s(NumoraCharts::tr("equal"));
    w.classRunsName = s(NumoraCharts::tr("The class's runs against the theory"));
    w.classBarsKey = s(NumoraCharts::tr("bars: the class"));
    w.theoryKey = s(NumoraCharts::tr("line: theory (chance)"));
    w.raceKey = s(NumoraCharts::tr("line: the race's runs (relative frequency)"));
    w.relativeFrequency = s(NumoraCharts::tr("relative frequency"));
    w.classPanel = s(NumoraCharts::tr("%1: %2 runs of the class, mean %3, expected %4"));
    // The numbers are this sentence's own: the expected value is %2 here but %4 in classPanel.
    w.classPanelNone = s(NumoraCharts::tr("%1: no runs of the class yet (expected %2)"));
    // A % without a digit after it is a percent sign, not a place, as after %3 and %4.
    w.classPairs =
        s(NumoraCharts::tr("The class's %1 pairs: \"when one moves\" as often or more in %2 (%3 %); theory %4 %."));
    // The theory's percentage is the only figure here, so it is %1, where classPairs has it as %4.
    w.classPairsNone =
        s(NumoraCharts::tr("In theory, \"when one moves\" meets as often or more often in %1 % of pairs of runs."));
    return w;
}

}  // namespace numora::charts
