// The exact distribution of the number of meetings in one 180-s run, from the
// chain of the program's rules (exact.h): the chance of the first meeting at
// each tick of either timer, then the restarts by the renewal rule, with the
// count as a dimension of its own up to a bound. What a class's histogram is
// compared with, and what tells a count no run plausibly gives.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/state.h"

namespace numora::engine {

// The largest count kept as a dimension of its own unless asked otherwise: far
// past what a run from any starting points gives with a chance worth showing.
inline constexpr int kDistributionCounts = 64;
inline constexpr int kMaxDistributionCounts = 1000;

struct MeetingsDistribution {
    std::int16_t mode = kBothMove;
    LatticePoint momo, dog;
    // chance[k]: the chance that a 180-s run has exactly k meetings, k = 0 to
    // chance.size() - 1.
    std::vector<double> chance;
    double beyond = 0;  // the chance of more meetings than chance holds
    // Expected meetings over the counts held (without those beyond).
    double mean() const;
    // The chance of k meetings or more (k past those held: beyond at most).
    double atLeast(int k) const;
};

// The distribution for mode (kBothMove or kOneMoves) from the given starting
// points, counts 0 to maxCount (1 to kMaxDistributionCounts) held apiece.
// Deterministic; its mean equals exactMeetingsPerRun to relative 1e-9 when
// beyond is below 1e-12. Uses the chain's kept pass for Momotaro's point, as
// the map does (tens of milliseconds for a new Momotaro), then the renewal
// rule of meeting_counts.h over the run's 1802 ticks. The last few asked
// for are kept. Safe to call from several threads at once. Another mode, a
// point off the board or maxCount out of range give an empty distribution (no
// chance held, beyond 0).
MeetingsDistribution meetingsDistribution(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                          int maxCount = kDistributionCounts);

// A count's chance below which a run is questioned: over a class of 40
// pairs of runs, a count this rare turns up by chance once in some twelve
// thousand classes.
inline constexpr double kImplausibleTail = 1e-6;

// The largest count a run gives with a chance of at least tail of that many
// meetings or more: counts above it are questioned. When even the largest
// count held is that likely, that count (nothing held is questioned); 0 for
// an empty distribution.
int plausibleMaximum(const MeetingsDistribution& d, double tail = kImplausibleTail);

}  // namespace numora::engine
