// Which of the class's runs count: a run that does not belong is flagged,
// with the reason in plain words, and left out of the class's figures unless
// the teacher includes it on purpose. The figures say how many runs they
// hold and how many they left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_data/class_run.h"
#include "simulation/run_record.h"
#include "simulation/state.h"

namespace numora::engine {

enum class RunFlag {
    Stopped,       // stopped by 中止, or seconds below 180
    OtherStart,    // started from other points than the class's
    MissingTicks,  // fewer ticks of a walker's timer than a whole run makes (a hidden or busy page)
    Implausible,   // more meetings than a 180-s run from the class's points plausibly gives
};

// What the runs are checked against: the starting points the answer shows,
// the ticks of a whole run and the largest plausible count of each mode.
struct CheckRules {
    LatticePoint momo{4, 4};
    LatticePoint dog{6, 6};
    RunTicks bothTicks, oneTicks;  // fullRunTicks of each mode
    int maxBoth = kMaxClassCount;  // plausibleMaximum of each mode's distribution
    int maxOne = kMaxClassCount;
    friend bool operator==(const CheckRules&, const CheckRules&) = default;
};

// The rules for a class whose answer shows momo and dog: the core's ticks of
// a whole run and the engine's distribution of meetings from those points
// (meetingsDistribution, kImplausibleTail). Throws std::invalid_argument for a
// point off the board.
CheckRules checkRules(LatticePoint momo, LatticePoint dog);

// The share of a whole run's ticks a walker's timer may miss before the run
// is flagged: a visible page keeps its timers' rhythm and misses a tick only
// when it is blocked for more than 200 ms, a few times in a run at most; a
// hidden page's timers lose hundreds. One in a hundred is some 2 s of walk.
inline constexpr double kMissedTicksAllowed = 0.01;

// One flag of a run with its reason: an English source text, translated by
// the front-end from its .ts files (context NumoraLab), with %1, %2, … to
// be replaced by args in order.
struct FlagReason {
    RunFlag flag = RunFlag::Stopped;
    std::string_view source;
    std::vector<std::string> args;
    friend bool operator==(const FlagReason&, const FlagReason&) = default;
};

struct RunCheck {
    std::vector<FlagReason> flags;  // in RunFlag's order; empty for a run that belongs
    bool counted = true;            // no flags, or included on purpose
};

// The run's flags against rules. Only what the run says is checked: a field
// it does not know raises no flag (a bare count from an older file is
// flagged only when implausible). Stopped: finished is false, or seconds
// below 180. OtherStart: a known starting point differs from the rules'.
// MissingTicks: a run not stopped whose known ticks of a walker are more
// than kMissedTicksAllowed short of the rules' for its mode.
// Implausible: meetings above the rules' largest plausible count of its mode.
RunCheck checkRun(const ClassRun& run, const CheckRules& rules);
std::vector<RunCheck> checkRuns(const ClassRuns& runs, const CheckRules& rules);

// The class's figures of one mode over the runs counted.
struct ModeFigures {
    int counted = 0;             // runs in the figures
    int leftOut = 0;             // flagged runs of this mode left out
    std::optional<double> mean;  // none with no run counted
    std::vector<int> counts;     // the counted runs' meetings, in order
    // The counted runs whose record kept their first meeting (runs that met
    // within the run), and the mean time from Start to it: 0.2 s × the dog's
    // ticks, the run's own clock, no walk beyond 180 s. None with no such run.
    int firstMeetings = 0;
    std::optional<double> meanSecondsToFirstMeeting;
};
struct ClassFigures {
    ModeFigures both, one;
    int flagged = 0;   // runs with a flag, counted or not
    int included = 0;  // flagged runs the teacher included
};

// The figures of runs as checks say (checks[i] for runs[i]; a run without
// a check counts).
ClassFigures classFigures(const ClassRuns& runs, const std::vector<RunCheck>& checks);

// The name by which the web page and the shared table of test inputs spell
// a flag: "stopped", "otherStart", "missingTicks", "implausible".
std::string_view flagName(RunFlag flag);

// Every source text a reason may have, for the front-ends' translation
// checks.
std::vector<std::string_view> flagReasonSources();

}  // namespace numora::engine
