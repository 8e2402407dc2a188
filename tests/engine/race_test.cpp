// The race both front-ends show: the same runs whether they are watched clock
// step by clock step, played whole, or played in slices from any run on, and
// the same runs as the paired simulation.
#include <gtest/gtest.h>

#include "engine/race.h"

namespace numora::engine {
namespace {

struct Start {
    const char* name;
    std::uint64_t seed;
    LatticePoint momo, dog;
};
const Start kStarts[] = {
    {"defaults", 0, {4, 4}, {6, 4}},
    {"neighbours", 7, {5, 5}, {6, 6}},
    {"corners", 1ULL << 63, {0, 0}, {10, 10}},
    {"same point", ~0ULL, {3, 3}, {3, 3}},
};

void expectSame(const RaceTally& a, const RaceTally& b) {
    for (std::size_t m = 0; m < 2; ++m) {
        EXPECT_EQ(a.modes[m].runsWithCount(), b.modes[m].runsWithCount()) << "mode " << m;
        EXPECT_EQ(a.modes[m].runsFirstMeetingAt(), b.modes[m].runsFirstMeetingAt()) << "mode " << m;
    }
    EXPECT_EQ(a.bothMore, b.bothMore);
    EXPECT_EQ(a.bothFewer, b.bothFewer);
}

TEST(Race, WatchedStepByStepPlaysTheRunsPlayedWhole) {
    for (const Start& s : kStarts) {
        SCOPED_TRACE(s.name);
        RaceLanes watched(s.seed, s.momo, s.dog), whole(s.seed, s.momo, s.dog);
        RaceTally byStep, byRun;
        int ended = 0;
        for (int step = 0; ended < 3 && step < 3 * 2000; ++step) ended += watched.step(byStep);
        ASSERT_EQ(ended, 3);
        EXPECT_EQ(watched.run(), 3);
        EXPECT_EQ(watched.elapsedSeconds(0), 0.0);  // the next run starts at its starting points
        EXPECT_EQ(watched.momo(1), s.momo);
        whole.playWhole(3, byRun);
        EXPECT_EQ(whole.run(), 3);
        EXPECT_EQ(byStep.runs(), 3);
        expectSame(byStep, byRun);
    }
}

// Slices of runs from any run on add up to the runs played at once, and
// match the paired simulation of the same seed run for run.
TEST(Race, SlicesAddUpAndMatchThePairedSimulation) {
    const Start& s = kStarts[1];
    RaceLanes once(s.seed, s.momo, s.dog), sliced(s.seed, s.momo, s.dog);
    RaceTally all, parts;
    once.playWhole(40, all);
    sliced.startAt(25);
    sliced.playWhole(15, parts);
    sliced.startAt(0);
    sliced.playWhole(25, parts);
    expectSame(all, parts);
    const Simulation sim = simulate(s.momo, s.dog, 40, s.seed, 1);
    EXPECT_EQ(sim.both.runsWithCount, all.modes[0].runsWithCount());
    EXPECT_EQ(sim.one.runsWithCount, all.modes[1].runsWithCount());
    EXPECT_DOUBLE_EQ(sim.paired.bothMoreOften, static_cast<double>(all.bothMore) / 40);
    EXPECT_DOUBLE_EQ(sim.paired.bothFewer, static_cast<double>(all.bothFewer) / 40);
}

// Another seed races other runs.
TEST(Race, AnotherSeedRacesOtherRuns) {
    RaceLanes a(1, {4, 4}, {6, 4}), b(2, {4, 4}, {6, 4});
    RaceTally ta, tb;
    a.playWhole(30, ta);
    b.playWhole(30, tb);
    EXPECT_NE(ta.modes[0].runsFirstMeetingAt(), tb.modes[0].runsFirstMeetingAt());
}

}  // namespace
}  // namespace numora::engine
