/*
 * Judges recorded runs against a set of rules and sums up those that count, mode by mode.
 * checkRules builds the rules from two starting points, checkRun turns one run into flags, and
 * classFigures reads runs and checks side by side by index, so the checks must stay in the runs'
 * order. A reason travels as untranslated source text with its arguments as strings; the
 * placeholders of a text and the list pushed with it must therefore agree in number and order.
 */
#include "class_data/run_checks.h"

#include <cmath>

#include "engine/meetings_distribution.h"
#include "simulation/run_control.h"

// The reasons' English sources, which the front-ends translate in the lab's
// context, as the answer's sentences are.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x  // the same tokens as Qt's, so either may come first
#endif

namespace numora::engine {

namespace {

constexpr const char* kStoppedAfter = QT_TRANSLATE_NOOP("NumoraLab", "Stopped after %1 s: not a whole run of 180 s.");
constexpr const char* kStoppedBeforeTheEnd =
    QT_TRANSLATE_NOOP("NumoraLab", "Stopped before the end: not a whole run of 180 s.");
constexpr const char* kOtherStart = QT_TRANSLATE_NOOP(
    "NumoraLab",
    "Started from other points: Momotaro (%1, %2), the dog (%3, %4); the class's runs start from Momotaro (%5, %6), "
    "the dog (%7, %8).");
constexpr const char* kMissingTicks = QT_TRANSLATE_NOOP(
    "NumoraLab",
    "The walkers did not step all the time: the dog %1 times, Momotaro %2 times, where a whole run has %3. The page "
    "was hidden or the device was busy.");
constexpr const char* kImplausible = QT_TRANSLATE_NOOP(
    "NumoraLab",
    "%1 meetings: a run of 180 s from the class's points hardly ever gives more than %2. Was it typed correctly?");

bool onBoard(LatticePoint p) {
    return p.x >= kLatticeMin && p.x <= kLatticeMax && p.y >= kLatticeMin && p.y <= kLatticeMax;
}

std::string text(int v) { return std::to_string(v); }

// A point the run does not know is written "?", which happens when the other point is known and
// differs: the sentence needs all eight arguments either way.
std::string coordinate(const std::optional<LatticePoint>& p, bool y) {
    return p ? text(y ? p->y : p->x) : std::string("?");
}

// Unknown ticks are not short. The limit is rounded down in the run's favour: with full at 850,
// 850 × 0.99 = 841.5 becomes 841, so 841 ticks pass and 840 fall short. With full at 0 the limit
// is 0, and a walker who stands still is not flagged.
bool shortOf(const std::optional<int>& ticks, int full) {
    return ticks && static_cast<double>(*ticks) < std::floor(full * (1.0 - kMissedTicksAllowed));
}

}  // namespace

CheckRules checkRules(LatticePoint momo, LatticePoint dog) {
    CheckRules r;
    r.momo = momo;
    r.dog = dog;
    r.bothTicks = fullRunTicks(kBothMove);
    r.oneTicks = fullRunTicks(kOneMoves);
    // The distributions are asked for with both points on the board; otherwise the maxima stay at
    // kMaxClassCount.
    if (onBoard(momo) && onBoard(dog)) {
        r.maxBoth = plausibleMaximum(meetingsDistribution(kBothMove, momo, dog));
        r.maxOne = plausibleMaximum(meetingsDistribution(kOneMoves, momo, dog));
    }
    return r;
}

RunCheck checkRun(const ClassRun& run, const CheckRules& rules) {
    RunCheck c;
    // Either sign is enough: a run marked finished with 170 seconds is stopped too. With both
    // unknown the run passes as whole.
    const bool stoppedEarly = (run.finished && !*run.finished) || (run.seconds && *run.seconds < kRunSeconds);
    if (stoppedEarly) {
        if (run.seconds) c.flags.push_back({RunFlag::Stopped, kStoppedAfter, {text(*run.seconds)}});
        else c.flags.push_back({RunFlag::Stopped, kStoppedBeforeTheEnd, {}});
    }
    if ((run.momo && *run.momo != rules.momo) || (run.dog && *run.dog != rules.dog))
        c.flags.push_back({RunFlag::OtherStart,
                           kOtherStart,
                           {coordinate(run.momo, false), coordinate(run.momo, true), coordinate(run.dog, false),
                            coordinate(run.dog, true), text(rules.momo.x), text(rules.momo.y), text(rules.dog.x),
                            text(rules.dog.y)}});
    const RunTicks full = run.mode == kOneMoves ? rules.oneTicks : rules.bothTicks;
    // A stopped run is short of ticks by its nature, and flagged already.
    if (!stoppedEarly && (shortOf(run.dogTicks, full.dog) || shortOf(run.momoTicks, full.momo)))
        c.flags.push_back(
            {RunFlag::MissingTicks,
             kMissingTicks,
             {run.dogTicks ? text(*run.dogTicks) : "?", run.momoTicks ? text(*run.momoTicks) : "?", text(full.dog)}});
    const int most = run.mode == kOneMoves ? rules.maxOne : rules.maxBoth;
    if (run.meetings > most) c.flags.push_back({RunFlag::Implausible, kImplausible, {text(run.meetings), text(most)}});
    // Flags stay on a run the teacher includes, so that classFigures can tell it from one that had
    // none.
    c.counted = c.flags.empty() || run.included;
    return c;
}

std::vector<RunCheck> checkRuns(const ClassRuns& runs, const CheckRules& rules) {
    std::vector<RunCheck> checks;
    checks.reserve(runs.size());
    for (const ClassRun& r : runs) checks.push_back(checkRun(r, rules));
    return checks;
}

ClassFigures classFigures(const ClassRuns& runs, const std::vector<RunCheck>& checks) {
    ClassFigures f;
    double sums[2] = {0, 0}, firstSums[2] = {0, 0};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const bool flagged = i < checks.size() && !checks[i].flags.empty();
        // Past the end of checks a run is unflagged and counted, so an empty checks vector gives
        // the figures of all runs.
        const bool counted = i >= checks.size() || checks[i].counted;
        ModeFigures& m = runs[i].mode == kOneMoves ? f.one : f.both;
        if (flagged) ++f.flagged;
        if (flagged && counted) ++f.included;
        if (!counted) {
            ++m.leftOut;
            continue;
        }
        ++m.counted;
        m.counts.push_back(runs[i].meetings);
        sums[runs[i].mode == kOneMoves ? 1 : 0] += runs[i].meetings;
        // Ticks without a meeting are passed over, so this mean may rest on fewer runs than the
        // mean of meetings. 15 ticks of 0.2 s add 3 s.
        if (const std::optional<int>& ticks = runs[i].firstMeetingTicks; ticks && runs[i].meetings > 0) {
            ++m.firstMeetings;
            firstSums[runs[i].mode == kOneMoves ? 1 : 0] += *ticks * (kTickMilliseconds / 1000.0);
        }
    }
    // Each mean is set only above a zero divisor, and stays none otherwise.
    if (f.both.firstMeetings > 0) f.both.meanSecondsToFirstMeeting = firstSums[0] / f.both.firstMeetings;
    if (f.one.firstMeetings > 0) f.one.meanSecondsToFirstMeeting = firstSums[1] / f.one.firstMeetings;
    if (f.both.counted > 0) f.both.mean = sums[0] / f.both.counted;
    if (f.one.counted > 0) f.one.mean = sums[1] / f.one.counted;
    return f;
}

std::string_view flagName(RunFlag flag) {
    switch (flag) {
    case RunFlag::Stopped: return "stopped";
    case RunFlag::OtherStart: return "otherStart";
    case RunFlag::MissingTicks: return "missingTicks";
    case RunFlag::Implausible: return "implausible";
    }
    // Reached only by a value outside the enum.
    return "stopped";
}

// A new reason text must be added here by hand, or the front-ends' translation checks will not see
// it.
std::vector<std::string_view> flagReasonSources() {
    return {kStoppedAfter, kStoppedBeforeTheEnd, kOtherStart, kMissingTicks, kImplausible};
}

}  // namespace numora::engine
