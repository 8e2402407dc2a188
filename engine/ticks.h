// Round axis ticks, chosen once for every chart of every front-end (the Qt
// programs and the web page alike): plain C++, no toolkit.
#pragma once

#include <vector>

namespace numora::engine {

struct AxisTicks {
    double step = 1;             // 1, 2 or 5 × 10ⁿ
    std::vector<double> values;  // first..last, evenly step apart; never empty
    int decimals = 0;            // digits after the point that write every value exactly
    double first() const { return values.front(); }
    double last() const { return values.back(); }
};

// No axis has more intervals than this.
inline constexpr int kMaxTickIntervals = 1000;

// Ticks for an axis that must show low..high: the first tick is the largest
// multiple of step at or below low, the last the smallest at or above high,
// and there are at most maxIntervals steps between them (at least one, at
// most kMaxTickIntervals).
// wholeNumbers keeps the step at 1 or more, for counts. low > high is taken
// the other way round; an empty range (low == high) is widened to one step
// around it. Non-finite bounds give the ticks of 0..1. Never throws.
AxisTicks chooseTicks(double low, double high, int maxIntervals, bool wholeNumbers = false);

}  // namespace numora::engine
