/*
 * Sums the first and second moments of a distribution of meetings and turns them into the band a
 * class's mean is held against. Only the counts held one by one enter the sums, not the chance in
 * beyond.
 */
#include "engine/mean_spread.h"

#include <cmath>

namespace numora::engine {

std::optional<MeanSpread> meanSpread(const MeetingsDistribution& d, int runs, std::optional<double> classMean) {
    if (runs < 1 || d.chance.empty()) return std::nullopt;
    double mean = 0, square = 0;
    for (std::size_t k = 0; k < d.chance.size(); ++k) {
        const double x = static_cast<double>(k);
        mean += x * d.chance[k];
        square += x * x * d.chance[k];
    }
    MeanSpread s;
    s.runs = runs;
    s.exact = mean;
    // Rounding can leave this difference just below zero when nearly all chance sits on one count;
    // without the floor the root would be NaN.
    s.deviation = std::sqrt(std::max(0.0, square - mean * mean));
    s.halfWidth = 2 * s.deviation / std::sqrt(static_cast<double>(runs));
    if (classMean) {
        s.classMean = classMean;
        s.within = std::abs(*classMean - mean) <= s.halfWidth;
    }
    return s;
}

std::optional<MeanSpread> meanSpread(std::int16_t mode, LatticePoint momo, LatticePoint dog, int runs,
                                     std::optional<double> classMean) {
    return meanSpread(meetingsDistribution(mode, momo, dog), runs, classMean);
}

}  // namespace numora::engine
