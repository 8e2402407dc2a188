// Runs played side by side in lanes are the runs the headless run plays one
// by one: every run's meetings and first meeting, at every width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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

// A run's stream that adds up the directions it draws, less one each.
struct SummedDraws {
    MixingRandom random;
    int sum = 0;
    void reseed(float timeOfDay) { random.reseed(timeOfDay); }
    std::uint32_t draw24() {
        const std::uint32_t k = random.draw24();
        sum += static_cast<int>(directionOfDraw24(k)) - 1;
        return k;
    }
    float draw() { return static_cast<float>(draw24()) * 0x1.0p-24f; }
};

// The benchmarks' floor draws what the lanes draw: for every run, the sum
// of the directions (less one) of all its ticks is the scalar run's, at
// every width, so the floor measures the runs' own draws in their lanes.
TEST(Lanes, TheDrawsAloneAreEveryRunsDraws) {
    constexpr long long kFirst = 5, kCount = 75;
    for (const LaneWidth width : kWidths)
        for (const std::int16_t mode : {kBothMove, kOneMoves})
            for (const std::uint64_t seed : kSeeds) {
                SCOPED_TRACE(testing::Message()
                             << "width " << static_cast<int>(width) << ", mode " << mode << ", seed " << seed);
                std::vector<RunResult> drawn(kCount);
                drawRunsInLanes(width, mode, seed, kFirst, drawn);
                for (long long i = 0; i < kCount; ++i) {
                    SummedDraws random{MixingRandom(runSeed(seed, mode, kFirst + i))};
                    SimulationState state = placedState(mode, kStarts[0].momo, kStarts[0].dog);
                    const RunResult one = playRun(state, random);
                    const RunResult& lane = drawn[static_cast<std::size_t>(i)];
                    ASSERT_EQ(lane.meetCount, static_cast<std::int16_t>(random.sum)) << "run " << kFirst + i;
                    ASSERT_EQ(lane.dogTicks, one.dogTicks);
                    ASSERT_EQ(lane.momoTicks, one.momoTicks);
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

// The width the simulation plays at can be switched to every width this
// processor plays, in this one binary, and every width gives the scalar
// runs' figures; a width it lacks is refused and changes nothing.
TEST(Lanes, TheSimulationPlaysEveryWidthItIsSwitchedTo) {
    const LaneWidth before = lanesInUse();
    EXPECT_TRUE(playsLanes(before));
    for (const Start& s : {kStarts[0], kStarts[1]}) {
        constexpr long long kRuns = 70;
        ModeTally both, one;
        for (long long i = 0; i < kRuns; ++i) {
            const RunResult b = scalarRun(kBothMove, s, 3, i), o = scalarRun(kOneMoves, s, 3, i);
            both.add(b.meetCount, b.firstMeetingInstant);
            one.add(o.meetCount, o.firstMeetingInstant);
        }
        for (const LaneWidth width : kWidths) {
            SCOPED_TRACE(testing::Message() << s.name << ", width " << static_cast<int>(width));
            if (!playsLanes(width)) {
                EXPECT_FALSE(useLanes(width));
                EXPECT_NE(lanesInUse(), width);
                continue;
            }
            ASSERT_TRUE(useLanes(width));
            EXPECT_EQ(lanesInUse(), width);
            const Simulation sim = simulate(s.momo, s.dog, kRuns, 3, 2);
            EXPECT_EQ(sim.both.runsWithCount, both.runsWithCount());
            EXPECT_EQ(sim.one.runsWithCount, one.runsWithCount());
        }
    }
    useLanes(before);
}

// NUMORA_LANES names the widths; the suite runs once more with it set (see
// CMakeLists.txt), where the width it names is the one in use at the start.
TEST(Lanes, TheEnvironmentNamesTheWidth) {
    struct Named {
        const char* name;
        std::optional<LaneWidth> width;
    };
    const Named kNames[] = {{"one", LaneWidth::One},   {"portable", LaneWidth::Portable},
                            {"avx2", LaneWidth::Avx2}, {"avx512", LaneWidth::Avx512},
                            {"AVX2", std::nullopt},    {"", std::nullopt},
                            {"avx2 ", std::nullopt},   {"sse2", std::nullopt}};
    for (const Named& n : kNames) EXPECT_EQ(lanesNamed(n.name), n.width) << '"' << n.name << '"';
    const char* env = std::getenv("NUMORA_LANES");
    const std::optional<LaneWidth> named = env ? lanesNamed(env) : std::nullopt;
    EXPECT_EQ(lanesInUse(), named && playsLanes(*named) ? *named : widestLanes());
}

}  // namespace
}  // namespace numora::engine
