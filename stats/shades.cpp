/*
 * Blends white towards one of two mode colours by the ratio's place in its range.
 */
#include "stats/shades.h"

#include <algorithm>
#include <cmath>

namespace numora::stats {

Rgb ratioShade(double ratio, double low, double high) {
    const Rgb end = ratio >= 1.0 ? kBothRgb : kWaitingRgb;
    const double spread = high > low ? std::clamp((ratio - low) / (high - low), 0.0, 1.0) : 1.0;
    // Below 1 the spread is turned round: 0.5 in 0.5..1.5 gets full colour.
    const double a = 0.25 + 0.75 * (ratio >= 1.0 ? spread : 1.0 - spread);
    const auto mix = [a](int channel) { return static_cast<int>(std::lround(255.0 + (channel - 255.0) * a)); };
    return {mix(end.r), mix(end.g), mix(end.b)};
}

}  // namespace numora::stats
