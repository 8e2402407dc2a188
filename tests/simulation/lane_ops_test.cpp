// The operations on lanes that the rules' single source needs: "any lane"
// and the narrowing of the draws, for every register width the lanes use.
#include <gtest/gtest.h>

#include <cstdint>

#include "simulation/lane_ops.h"

namespace numora::lanes {
namespace {

template <class T, int kLanes>
using Vector [[gnu::vector_size(sizeof(T) * kLanes)]] = T;

// A mask with every lane clear holds nowhere; with any one lane set, it holds.
template <class M>
void expectAnyFindsEachLane() {
    constexpr int kLanes = sizeof(M) / sizeof(M{}[0]);
    EXPECT_FALSE(any(M{}));
    for (int lane = 0; lane < kLanes; ++lane) {
        M mask{};
        mask[lane] = -1;
        EXPECT_TRUE(any(mask)) << kLanes << " lanes, lane " << lane;
    }
}

TEST(LaneOps, AnyLaneOfEveryWidth) {
    expectAnyFindsEachLane<Vector<std::int16_t, 8>>();
    expectAnyFindsEachLane<Vector<std::int16_t, 16>>();
    expectAnyFindsEachLane<Vector<std::int16_t, 32>>();
    expectAnyFindsEachLane<Vector<std::int32_t, 4>>();
    expectAnyFindsEachLane<Vector<std::int32_t, 16>>();
}

// 64-bit lanes narrowed to 16 bits (through 32) keep each lane's low 16
// bits, as a cast of one number does.
template <int kLanes>
void expectNarrowingKeepsTheLowBits() {
    constexpr std::uint64_t kValues[] = {0, 1, 7, 0xffff, 0x10000, 0x12345678, 0x8000, ~0ull, 0xffffffff00000001ull};
    Vector<std::uint64_t, kLanes> wide{};
    for (int lane = 0; lane < kLanes; ++lane) wide[lane] = kValues[lane % std::size(kValues)] + 977ull * (lane / 9);
    const auto narrow = convert<Vector<std::int16_t, kLanes>>(wide);
    for (int lane = 0; lane < kLanes; ++lane)
        EXPECT_EQ(narrow[lane], static_cast<std::int16_t>(wide[lane])) << kLanes << " lanes, lane " << lane;
}

TEST(LaneOps, NarrowingKeepsEachLanesLowBits) {
    expectNarrowingKeepsTheLowBits<8>();
    expectNarrowingKeepsTheLowBits<16>();
    expectNarrowingKeepsTheLowBits<32>();
}

}  // namespace
}  // namespace numora::lanes
