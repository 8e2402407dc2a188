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
#include "class_data/class_counts.h"
#include "engine/meeting_counts.h"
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
    std::string classRunsName = "The class's runs against the theory";
    std::string classBarsKey = "bars: the class";
    std::string theoryKey = "line: theory (chance)";
    std::string raceKey = "line: the race's runs (relative frequency)";
    std::string relativeFrequency = "relative frequency";
    std::string classPanel = "%1: %2 runs of the class, mean %3, expected %4";
    std::string classPanelNone = "%1: no runs of the class yet (expected %2)";
    std::string classPairs = "The class's %1 pairs: \"when one moves\" as often or more in %2 (%3 %); theory %4 %.";
    std::string classPairsNone = "In theory, \"when one moves\" meets as often or more often in %1 % of pairs of runs.";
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

// ---- The class's runs against the theory: for each mode, one panel with the
// class's meetings per run as bars in relative frequency (相対度数) and the
// theory's distribution of meetings per run as a line over them, both on one
// scale, with n, the class's mean and the expected value in its title; under
// the panels, how often waiting met as often or more within the class's own
// pairs, beside the theory's share. Without the class's runs, the theory
// alone, said so in the titles.
struct ClassRunsFigures {
    std::vector<double> theoryBoth, theoryOne;  // [k]: the chance of k meetings; empty while computed
    bool theoryExact = true;                    // false: the race's runs, in relative frequency, stand in
    std::optional<double> expectedBoth, expectedOne;
    engine::ClassCounts theClass;
    std::optional<double> theoryOneAsOftenOrMore;
};
Chart describeClassRuns(const ClassRunsFigures& figures, const Frame& frame, const Words& words = {});
// The race's runs per count as relative frequencies, to stand in for a theory not at hand.
std::vector<double> relativeOf(const std::vector<long long>& runsWithCount);

// ---- The handout: one page a student keeps, the same from every
// front-end. The texts come translated and filled in; the page lays them out
// with the bars, the class's runs against the theory (only with class runs:
// no empty chart) and room for the student's own answer, at the frame's
// body size or, where that would not fit, smaller (never below 0.7 of it).
struct HandoutFigures {
    std::string title;         // the page's heading
    std::string classAndDate;  // the class's name and the date, at the heading's right
    std::string nameLabel;     // where the student writes a name
    std::string points;        // the starting points in words
    BarsFigures bars;
    std::string barsTitle;                          // over the bars
    std::string ratio;                              // the ratio in words
    std::vector<std::array<std::string, 3>> table;  // a measure and its figure for each mode; the first row heads
    std::string conclusionTitle, conclusion, link;
    std::optional<ClassRunsFigures> classRuns;  // none without the class's runs
    std::string whyTitle;
    std::vector<std::string> why;  // one paragraph a point
    std::string rulesTitle;
    std::vector<std::string> rules;
    std::string question;  // the question the student answers, over its ruled lines
};
Chart describeHandout(const HandoutFigures& figures, const Frame& frame, const Words& words = {});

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
