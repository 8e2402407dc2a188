#include "engine/ticks.h"

#include <algorithm>
#include <cmath>

namespace numora::engine {

AxisTicks chooseTicks(double low, double high, int maxIntervals, bool wholeNumbers) {
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (low > high) std::swap(low, high);
    maxIntervals = std::clamp(maxIntervals, 1, kMaxTickIntervals);
    if (low == high) {
        // One step each side of a lone value, the step from its own size.
        const double size = low != 0 ? std::pow(10.0, std::floor(std::log10(std::abs(low)))) : 1.0;
        const double pad = wholeNumbers ? std::max(1.0, size) : size;
        low = low == 0 ? 0 : low - pad;
        high += pad;
    }
    const double span = high - low;
    // The smallest round step that covers the span in maxIntervals steps; the
    // span of the rounded-out ends can need one more, so grow until it fits.
    double magnitude = std::pow(10.0, std::floor(std::log10(span / maxIntervals)));
    static constexpr double kMantissas[] = {1, 2, 5};
    AxisTicks t;
    for (int guard = 0; guard < 64; ++guard) {
        for (double m : kMantissas) {
            double step = m * magnitude;
            if (wholeNumbers && step < 1) continue;
            // Round off the binary noise of m × 10ⁿ for negative n.
            if (magnitude < 1) step = std::round(step / magnitude) * magnitude;
            const double first = std::floor(low / step + 1e-9) * step;
            const double last = std::ceil(high / step - 1e-9) * step;
            const long long intervals = std::llround((last - first) / step);
            if (intervals > maxIntervals) continue;
            t.step = step;
            t.values.clear();
            for (long long i = 0; i <= intervals; ++i) {
                const double v = first + static_cast<double>(i) * step;
                t.values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
            }
            t.decimals = magnitude >= 1 ? 0 : static_cast<int>(std::lround(-std::log10(magnitude)));
            return t;
        }
        magnitude *= 10;
    }
    t.values = {0, 1};
    return t;
}

}  // namespace numora::engine
