/*
 * Compares the two modes, keeping zero out of the divisor and close step counts out of the
 * ranking.
 */
#include "engine/comparison.h"

#include <algorithm>
#include <cmath>

namespace numora::engine {

std::optional<double> meetingRatio(double bothPerRun, double onePerRun) {
    const double both = std::max(0.0, bothPerRun), one = std::max(0.0, onePerRun);
    // Testing one first settles the division: 3 against 2 gives 1.5, 3 against 0 falls through to
    // none.
    if (one > 0) return both / one;
    if (both > 0) return std::nullopt;
    return 1.0;
}

FasterPerStep fasterPerStep(double stepsBoth, double stepsOne) {
    // At 200 and 201 steps the gap of 1 is within 2, so Equal; a gap exactly at the limit also
    // ties.
    if (std::abs(stepsBoth - stepsOne) <= kNearTie * std::min(stepsBoth, stepsOne)) return FasterPerStep::Equal;
    return stepsOne < stepsBoth ? FasterPerStep::One : FasterPerStep::Both;
}

const char* fasterName(FasterPerStep f) {
    switch (f) {
    case FasterPerStep::Both: return "both";
    case FasterPerStep::One: return "one";
    case FasterPerStep::Equal: return "equal";
    }
    return "equal";
}

}  // namespace numora::engine
