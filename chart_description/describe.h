// The three charts of the answer, described from the engine's figures: the
// expected meetings per run as two bars, the meetings in one run as a
// histogram with the expected values and the class's counts and means, and
// the map of every start of the dog with its colour bar. Each function lays
// its chart out for the frame it is given, never places a text outside it
// when the frame is of a usable size, and never throws.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart_description/chart.h"
#include "simulation/state.h"
#include "engine/report.h"

namespace numora::chart {

// The charts' words, in the reader's language: the front-end hands them in
// from its translations. "%n" stands for the figures filled in.
struct Words {
    std::string both = "both move";
    std::string one = "only the dog moves";
    std::string computing = "computing…";
    std::string expectedValue = "expected value";
    std::string theClass = "the class (its mean)";
    std::string expectedAt = "expected %1";
    std::string classMeanAt = "class mean %1";
    std::string runs = "runs";
    std::string meetingsInOneRun = "meetings in one run";
    std::string ratioTitle = "ratio of meetings per run";
    std::string ratioOf = "%1 ÷ %2";
    std::string equal = "1 (equal)";
    std::string letterBoth = "B", letterOne = "W", letterMomo = "M";
    std::string letterLegend =
        "letter: fewer steps to meet — %1 both move, %2 only the dog moves, = equal; %3 Momotaro";
    std::string runsHeld = "%1 simulated runs of each mode";
    std::string barsName = "Expected meetings in one run";
    std::string histogramName = "Meetings in one run";
    std::string mapName = "Map of the dog's starts";
    std::string barsComputing = "Expected meetings in one run: still being computed.";
    std::string barsSay = "Expected meetings in one run: %1 %2, %3 %4; ratio %5.";
    std::string histogramSay = "Meetings in one run. Expected value: %1 %2, %3 %4.";
    std::string histogramRunsSay = "Simulated runs: %1 %2, %3 %4.";
    std::string histogramClassSay = "The class's mean: %1 %2 (%3 runs), %4 %5 (%6 runs).";
    std::string mapSay =
        "Map of the dog's starts, Momotaro at (%1, %2). Ratio of meetings per run, %3 ÷ %4: from %5 to %6.";
    std::string mapDogSay = "The dog at (%1, %2): ratio %3, fewer steps to meet: %4.";
    std::string equalWord = "equal";
};

// Every field of words in one fixed order, for a front-end that translates
// them one by one (the page sends them back in this order).
std::vector<std::string*> wordFields(Words& words);

// ---- Expected meetings per run as two bars.
struct BarsFigures {
    std::optional<double> both, one;  // none: still being computed
};
Chart describeBars(const BarsFigures& figures, const Frame& frame, const Words& words = {});

// ---- Meetings in one run: simulated runs of both modes, the expected values,
// the class's own counts with their means.
struct HistogramFigures {
    std::vector<long long> runsBoth, runsOne;  // [c]: simulated runs that met c times
    std::optional<double> expectedBoth, expectedOne;
    std::vector<int> classBoth, classOne;  // one count per run of the class
};
Chart describeHistogram(const HistogramFigures& figures, const Frame& frame, const Words& words = {});
// The runs a histogram holds, the larger of the two modes' totals.
long long runsHeld(const HistogramFigures& figures);
// The mean of a class's counts; none without counts.
std::optional<double> classMean(const std::vector<int>& counts);

// ---- Every start of the dog for Momotaro's place, shaded by the ratio of
// meetings per run (white at 1, the scale always holding 1), lettered with the
// mode faster per walker step, the chosen start outlined, with a colour bar.
struct MapFigures {
    LatticePoint momo;
    std::optional<LatticePoint> dog;           // outlined when given
    std::array<engine::MapCell, 121> cells{};  // index y * 11 + x of the dog's start
};
Chart describeMap(const MapFigures& figures, const Frame& frame, const Words& words = {});
// The lattice point under (x, y) of a map described by describeMap; none off the grid.
std::optional<LatticePoint> mapPointAt(const Chart& map, double x, double y);

// A ratio as a shade: white at 1 (equal), towards kBoth above up to high and
// towards kOne below down to low.
Rgb ratioShade(double ratio, double low, double high);

}  // namespace numora::chart
