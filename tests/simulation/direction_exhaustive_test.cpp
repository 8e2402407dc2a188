// The long checks, run by CI: every float of the unit interval through the
// direction rule.
#include <bit>
#include <cmath>
#include <cstdint>

#include "test_support.h"

namespace numora {
namespace {

TEST(Direction, EveryFloatInTheUnitIntervalGivesOneToEight) {
    // Every float from 0 up to the largest below 1, in order: the direction
    // never leaves 1..8, never falls, and equals floor(8r + 1) taken exactly.
    int previous = 1;
    const std::uint32_t last = std::bit_cast<std::uint32_t>(std::nextafter(1.0f, 0.0f));
    for (std::uint32_t bits = 0; bits <= last; ++bits) {
        const float r = std::bit_cast<float>(bits);
        const int d = directionOf(r);
        if (d < previous || d > 8 || d != static_cast<int>(std::floor(8.0L * r + 1.0L))) {
            FAIL() << "r=" << r << " gives " << d;
        }
        previous = d;
    }
    EXPECT_EQ(directionOf(0.0f), 1);
    EXPECT_EQ(directionOf(std::nextafter(1.0f, 0.0f)), 8);
    EXPECT_EQ(directionOf(0.125f), 2);
    EXPECT_EQ(directionOf(std::nextafter(0.125f, 0.0f)), 1);
}

}  // namespace
}  // namespace numora
