// Runs played side by side in lanes are the runs the headless run plays one
// by one: every run's meetings and first meeting, at every width.
#include <gtest/gtest.h>

#include <vector>

#include "engine/lanes.h"
#include "engine/monte_carlo.h"

namespace numora::engine {
namespace {

struct Start {
    const char* name;
    LatticePoint momo, dog;
};
const Start kStarts[] = {
    {"defaults", {4, 4}, {6, 4}},    {"neighbours", {5, 5}, {6, 6}}, {"corners", {0, 0}, {10, 10}},
    {"one corner", {10, 0}, {9, 1}}, {"same point", {3, 3}, {3, 3}}, {"edge", {0, 5}, {10, 5}},
};
const std::uint64_t kSeeds[] = {0, 1, 7, 0x853c49e6748fea9bULL, 1ULL << 63, ~0ULL};
const LaneWidth kWidths[] = {LaneWidth::One, LaneWidth::Portable, LaneWidth::Avx2, LaneWidth::Avx512};

RunResult scalarRun(std::int16_t mode, const Start& s, std::uint64_t seed, long long i) {
    MixingRandom random(runSeed(seed, mode, i));
    SimulationState state = placedState(mode, s.momo, s.dog);
    return playRun(state, random);
}

// 75 runs from run 5: two whole groups of every width and a last one partly
// filled. A width the processor lacks plays as the widest it has.
TEST(Lanes, EveryRunIsTheScalarRun) {
    constexpr long long kFirst = 5, kCount = 75;
    for (const LaneWidth width : kWidths) {
        for (const std::int16_t mode : {kBothMove, kOneMoves})
            for (const Start& s : kStarts)
                for (const std::uint64_t seed : kSeeds) {
                    SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(width) << ", mode " << mode << ", "
                                                    << s.name << ", seed " << seed);
                    std::vector<RunResult> lanes(kCount);
                    playRunsInLanes(width, mode, s.momo, s.dog, seed, kFirst, lanes);
                    for (long long i = 0; i < kCount; ++i) {
                        const RunResult one = scalarRun(mode, s, seed, kFirst + i);
                        const RunResult& lane = lanes[static_cast<std::size_t>(i)];
                        ASSERT_EQ(lane.meetCount, one.meetCount) << "run " << kFirst + i;
                        ASSERT_EQ(lane.firstMeetingInstant, one.firstMeetingInstant) << "run " << kFirst + i;
                        ASSERT_EQ(lane.dogTicks, one.dogTicks);
                        ASSERT_EQ(lane.momoTicks, one.momoTicks);
                        ASSERT_EQ(lane.finished, one.finished);
                    }
                }
    }
}

// The table above meets: a test whose runs never met could not tell a lane
// that misses meetings from one that counts them.
TEST(Lanes, TheRunsMeetAndRestart) {
    std::vector<RunResult> runs(8);
    playRunsInLanes(widestLanes(), kBothMove, {5, 5}, {6, 6}, 7, 0, runs);
    for (const RunResult& r : runs) {
        EXPECT_GT(r.meetCount, 1);
        EXPECT_GT(r.firstMeetingInstant, 0);
    }
}

// The widths are chosen by the processor; a width it lacks falls back.
TEST(Lanes, WidthsThisProcessorPlays) {
    EXPECT_TRUE(playsLanes(LaneWidth::One));
    EXPECT_TRUE(playsLanes(widestLanes()));
#if defined(__x86_64__)
    EXPECT_EQ(playsLanes(LaneWidth::Avx2), __builtin_cpu_supports("avx2") != 0);
#endif
}

}  // namespace
}  // namespace numora::engine
