/*
 * Lists the fields of a Words as pointers, so that its texts can be gone through by position
 * instead of by name.
 */
#include "chart_description/describe.h"

namespace numora::chart {

// The pointers lead into w itself: writing through one changes w, and they dangle once w is gone.
// The order is the one written here, which a caller going by position depends on, and a field left
// out would be missed by a loop over the list.
std::vector<std::string*> wordFields(Words& w) {
    return {&w.both,
            &w.one,
            &w.computing,
            &w.expectedValue,
            &w.theClass,
            &w.expectedAt,
            &w.classMeanAt,
            &w.runs,
            &w.meetingsInOneRun,
            &w.ratioTitle,
            &w.ratioOf,
            &w.equal,
            &w.letterBoth,
            &w.letterOne,
            &w.letterMomo,
            &w.letterLegend,
            &w.runsHeld,
            &w.barsName,
            &w.histogramName,
            &w.mapName,
            &w.barsComputing,
            &w.barsSay,
            &w.histogramSay,
            &w.histogramRunsSay,
            &w.histogramClassSay,
            &w.mapSay,
            &w.mapDogSay,
            &w.equalWord,
            &w.classRunsName,
            &w.classBarsKey,
            &w.theoryKey,
            &w.raceKey,
            &w.relativeFrequency,
            &w.classPanel,
            &w.classPanelNone,
            &w.classPairs,
            &w.classPairsNone};
}

}  // namespace numora::chart
