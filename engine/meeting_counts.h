// How many times they meet in one 180-second run, as a distribution: the
// exact chances of 0, 1, 2, … meetings from the chain, by the renewal rule
// (class_data/class_counts.h counts the class's own runs the same way).
// Plain C++, for the lab and the web page alike.
#pragma once

#include <cstdint>
#include <vector>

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
std::vector<double> meetingCountsByRenewal(const FirstMeetingChances& first);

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
