// How many times they meet in one 180-second run, as a distribution: the
// exact chances of 0, 1, 2, … meetings from the chain, and the class's own
// runs counted the same way (relative frequencies, n, mean), with the
// class's own paired runs. Plain C++, for the lab and the web page alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/class_table.h"
#include "engine/exact.h"

namespace numora::engine {

// Chances below this are left off the end of a distribution: no class of
// any size sees them, and the chances kept sum to 1 within it.
inline constexpr double kNegligibleChance = 1e-12;

// chances[k]: the chance of exactly k meetings in one 180-second run from
// the starting points, k = 0 up to the last count whose chance of that many
// or more is at least kNegligibleChance. Their sum is 1 and their mean
// exactMeetingsPerRun's, both to within 1e-9. Deterministic; both moving
// shares the chain's kept pass with exactMeetingsPerRun (throws as it does).
std::vector<double> exactMeetingCounts(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// The same from a run's first-meeting chances, by the renewal rule: a
// meeting at a walk's tick t is followed by the restart tick, and the next
// walk begins with the walker who met.
std::vector<double> meetingCountsByRenewal(const RunFirstMeetings& first);

// One mode's runs of the class.
struct ClassModeRuns {
    int runs = 0;                  // n
    std::vector<double> relative;  // [k]: the share of the runs that met k times (相対度数); empty with none
    std::optional<double> mean;    // none without runs
};

// The class's runs of both modes, and its own pairs: the rows with a count of
// each mode, one student's two runs.
struct ClassRuns {
    ClassModeRuns both, one;
    int pairs = 0;
    // The share of the pairs in which waiting met as often or more often; none without pairs.
    std::optional<double> oneAsOftenOrMore;
};
ClassRuns classRuns(const ClassRows& rows);
ClassModeRuns classModeRuns(const std::vector<int>& counts);

// The mean of a distribution of counts (chances or relative frequencies).
double meanCount(const std::vector<double>& chances);

}  // namespace numora::engine

namespace numora::engine {

// The chance that a run of only the dog meets as often as an independent run
// of both moving, or more often: the share of paired runs in which waiting
// met as often or more, from the two distributions.
double oneAsOftenOrMore(const std::vector<double>& both, const std::vector<double>& one);

// Both modes' distributions for one pair of starting points, and the share
// of paired runs in which waiting met as often or more, from them.
struct ExactCounts {
    std::vector<double> both, one;
    double oneAsOftenOrMore = 0;
};
ExactCounts exactCounts(LatticePoint momo, LatticePoint dog);

}  // namespace numora::engine
