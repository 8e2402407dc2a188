// The race both front-ends show: the same runs whether they are watched clock
// step by clock step, played whole, or played in slices from any run on, and
// the same runs as the paired simulation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/lanes.h"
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

// The widths this processor plays, each one the lanes can be switched to.
std::vector<LaneWidth> widthsPlayedHere() {
    std::vector<LaneWidth> widths;
    for (const LaneWidth w : {LaneWidth::One, LaneWidth::Portable, LaneWidth::Avx2, LaneWidth::Avx512})
        if (playsLanes(w)) widths.push_back(w);
    return widths;
}

// The race played whole in pieces of any size, the lanes kept between them
// in whole groups, and watched step by step in between, counts every run
// as the run loop plays it alone, at every width this processor plays: the
// kept runs are the runs asked for next, whatever was watched meanwhile.
TEST(Race, WholeGroupsGiveTheTalliesOfRunByRun) {
    // Pieces of whole runs; 0 watches one run step by step instead.
    const long long kPieces[] = {1, 1, 3, 0, 32, 1, 0, 17, 64, 2, 1, 65, 5};
    const LaneWidth before = lanesInUse();
    for (const LaneWidth width : widthsPlayedHere()) {
        ASSERT_TRUE(useLanes(width));
        for (const Start& s : kStarts) {
            SCOPED_TRACE(testing::Message() << s.name << ", width " << runsSideBySide(width));
            RaceLanes lanes(s.seed, s.momo, s.dog);
            RaceTally inPieces, runByRun;
            for (const long long piece : kPieces) {
                if (piece == 0) {
                    while (!lanes.step(inPieces)) {
                    }
                } else {
                    lanes.playWhole(piece, inPieces);
                }
            }
            const long long runs = lanes.run();
            EXPECT_EQ(inPieces.runs(), runs);
            for (long long i = 0; i < runs; ++i) {
                std::array<RunResult, 2> pair;
                for (std::size_t m = 0; m < 2; ++m) {
                    MixingRandom random(runSeed(s.seed, kRaceModes[m], i));
                    SimulationState state = placedState(kRaceModes[m], s.momo, s.dog);
                    pair[m] = playRun(state, random);
                }
                runByRun.add(pair[0], pair[1]);
            }
            expectSame(inPieces, runByRun);
        }
    }
    useLanes(before);
}

// Runs kept beyond a piece serve only the runs they are: a jump back or
// ahead plays the runs asked for.
TEST(Race, KeptRunsServeOnlyTheirOwnRuns) {
    const Start& s = kStarts[1];
    RaceLanes lanes(s.seed, s.momo, s.dog), fresh(s.seed, s.momo, s.dog);
    RaceTally a, b;
    lanes.playWhole(1, a);  // keeps runs 1 onwards of its group
    lanes.startAt(100);
    RaceTally jumped;
    lanes.playWhole(3, jumped);
    fresh.startAt(100);
    fresh.playWhole(3, b);
    expectSame(jumped, b);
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
