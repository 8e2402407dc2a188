// How far a class's mean of meetings per run may lie from the exact value by
// chance alone: for a class of n finished runs from one pair of starting
// points, the distance from the exact mean inside which the mean of n runs
// falls in about 95 of 100 classes. Two standard deviations of the mean of n
// runs, from the exact distribution of one run's meetings (its variance over
// n): the rule a teacher can say in words, 「30 回ではこのくらいずれても
// おかしくない」, and that a class can check against its own figure.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/meetings_distribution.h"
#include "simulation/state.h"

namespace numora::engine {

struct MeanSpread {
    int runs = 0;
    double exact = 0;      // the exact mean of one run's meetings
    double deviation = 0;  // one run's standard deviation
    double halfWidth = 0;  // 2 × deviation / √runs
    std::optional<double> classMean;
    // Whether the class's mean lies within exact ± halfWidth (nothing
    // without a class mean).
    std::optional<bool> within;
};

// The spread from a distribution (the exact one of meetingsDistribution) for
// runs ≥ 1 runs, with the class's mean when it has one; nothing for no runs
// or an empty distribution.
std::optional<MeanSpread> meanSpread(const MeetingsDistribution& d, int runs,
                                     std::optional<double> classMean = std::nullopt);

// The same from the starting points (the exact distribution of mode from
// momo and dog, as meetingsDistribution gives it).
std::optional<MeanSpread> meanSpread(std::int16_t mode, LatticePoint momo, LatticePoint dog, int runs,
                                     std::optional<double> classMean = std::nullopt);

}  // namespace numora::engine
