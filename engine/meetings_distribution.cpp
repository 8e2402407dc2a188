// Partial: the renewal sum over the counts is being written.
#include "engine/meetings_distribution.h"

namespace numora::engine {

double MeetingsDistribution::mean() const {
    double m = 0;
    for (std::size_t k = 0; k < chance.size(); ++k) m += static_cast<double>(k) * chance[k];
    return m;
}
double MeetingsDistribution::atLeast(int k) const {
    double p = beyond;
    for (std::size_t i = chance.size(); i-- > 0 && static_cast<int>(i) >= k;) p += chance[i];
    return p;
}
MeetingsDistribution meetingsDistribution(std::int16_t mode, LatticePoint momo, LatticePoint dog, int) {
    return {mode, momo, dog, {}, 0};
}
int plausibleMaximum(const MeetingsDistribution& d, double tail) {
    int k = static_cast<int>(d.chance.size()) - 1;
    while (k > 0 && d.atLeast(k) < tail) --k;
    return k;
}

}  // namespace numora::engine
