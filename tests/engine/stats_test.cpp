// The statistics companion: its exact figures against simulation, its
// reproducibility, its figures for odd inputs, and the library side of it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/exact.h"
#include "engine/exact_checks.h"
#include "engine/monte_carlo.h"
#include "engine/report.h"
#include "simulation/headless_run.h"

namespace numora::engine {
namespace {

struct Start {
    const char* name;
    LatticePoint momo;
    LatticePoint dog;
};

const Start kStarts[] = {
    {"defaults", {4, 4}, {6, 4}},
    {"corner", {0, 0}, {10, 10}},
    {"middle", {5, 5}, {2, 7}},
    {"equal_points", {3, 3}, {3, 3}},
};

class MonteCarloAgainstExact : public testing::TestWithParam<Start> {};

TEST_P(MonteCarloAgainstExact, MeanLiesInItsNinetyNinePercentInterval) {
    const Start& s = GetParam();
    const Simulation sim = simulate(s.momo, s.dog, 20000, 7, 2);
    for (const auto& [mode, summary] : {std::pair{kBothMove, sim.both}, std::pair{kOneMoves, sim.one}}) {
        SCOPED_TRACE(mode);
        const double exact = exactMeetingsPerRun(mode, s.momo, s.dog);
        const double half99 = 2.5758 * summary.standardDeviation / std::sqrt(20000.0);
        EXPECT_NEAR(summary.mean, exact, half99) << "exact " << exact;
    }
}

// The first meeting within a run as the chain gives it, against the same
// runs: the share of runs without a meeting, and the mean time of the first
// meeting over the runs that met, each within its 99 % interval.
TEST_P(MonteCarloAgainstExact, FirstMeetingInARunLiesInItsNinetyNinePercentInterval) {
    const Start& s = GetParam();
    const Simulation sim = simulate(s.momo, s.dog, 20000, 7, 2);
    for (const auto& [mode, summary] : {std::pair{kBothMove, sim.both}, std::pair{kOneMoves, sim.one}}) {
        SCOPED_TRACE(mode);
        const ExactFigures f = exactFigures(mode, s.momo, s.dog);
        const double p = f.chanceOfNoMeetingInRun;
        // At least one run's worth, so that a chance of 0 still leaves room for none.
        const double shareHalf = std::max(2.5758 * std::sqrt(p * (1 - p) / 20000.0), 1.0 / 20000.0);
        EXPECT_NEAR(summary.shareWithoutMeeting, p, shareHalf);
        ASSERT_TRUE(summary.meanFirstMeetingSeconds.has_value());
        const double met = 20000.0 * (1 - summary.shareWithoutMeeting);
        const double half99 = 2.5758 * summary.firstMeetingSecondsDeviation / std::sqrt(met);
        EXPECT_GT(summary.firstMeetingSecondsDeviation, 0.0);
        EXPECT_NEAR(*summary.meanFirstMeetingSeconds, f.meanSecondsToMeetInRun, half99);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, MonteCarloAgainstExact, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Start>& row) { return std::string(row.param.name); });

TEST(Exact, BothChainsOfTheDogAloneAgree) {
    for (const Start& s : kStarts)
        EXPECT_NEAR(exactMeetingsPerRun(kOneMoves, s.momo, s.dog), pairChainMeetingsPerRun(kOneMoves, s.momo, s.dog),
                    1e-9)
            << s.name;
}

// The linear solves against the tick-by-tick chain, for a table of pairs.
TEST(Exact, SolvesAgreeWithTheTickByTickChain) {
    const Start pairs[] = {{"corner", {0, 0}, {10, 10}},     {"middle", {5, 5}, {2, 7}},
                           {"equal_points", {3, 3}, {3, 3}}, {"defaults", {4, 4}, {6, 4}},
                           {"asymmetric", {3, 7}, {3, 8}},   {"edge", {10, 2}, {0, 9}}};
    for (const Start& s : pairs)
        for (const std::int16_t mode : {kBothMove, kOneMoves}) {
            SCOPED_TRACE(std::string(s.name) + " mode " + std::to_string(mode));
            const ExactFigures fast = exactFigures(mode, s.momo, s.dog);
            const ExactFigures slow = exactFiguresTickByTick(mode, s.momo, s.dog);
            EXPECT_NEAR(fast.meetingsPerRun, slow.meetingsPerRun, 1e-9);
            EXPECT_NEAR(fast.expectedStepsToMeet, slow.expectedStepsToMeet, 1e-9 * slow.expectedStepsToMeet);
            EXPECT_NEAR(fast.expectedTicksToMeet, slow.expectedTicksToMeet, 1e-9 * slow.expectedTicksToMeet);
            EXPECT_NEAR(fast.meetingsPer1000Steps, slow.meetingsPer1000Steps, 1e-9 * slow.meetingsPer1000Steps);
            EXPECT_NEAR(fast.expectedSecondsToMeet, slow.expectedSecondsToMeet, 1e-9 * slow.expectedSecondsToMeet);
            EXPECT_NEAR(fast.chanceOfNoMeetingInRun, slow.chanceOfNoMeetingInRun, 1e-12);
            EXPECT_NEAR(fast.meanSecondsToMeetInRun, slow.meanSecondsToMeetInRun, 1e-9 * slow.meanSecondsToMeetInRun);
        }
}

// The map's method (one backward pass over the pairs' shapes, then the
// renewal rule) against the chain over every pair run from each start: for
// Momotaro on a corner, an edge, a diagonal, the centre and off every axis,
// and the dog on points that some symmetry maps onto each other, so that a
// wrong orbit or a step left out shows as a wrong figure.
TEST(Exact, MeetingsForEveryDogStartMatchThePairChain) {
    for (const LatticePoint momo :
         {LatticePoint{4, 4}, LatticePoint{0, 0}, LatticePoint{3, 7}, LatticePoint{5, 5}, LatticePoint{10, 4}}) {
        const std::vector<double> all = meetingsPerRunForEveryDogStart(kBothMove, momo);
        for (const LatticePoint dog : {LatticePoint{6, 4}, LatticePoint{0, 0}, LatticePoint{10, 3}, LatticePoint{3, 8},
                                       LatticePoint{7, 3}, LatticePoint{4, 6}, momo}) {
            const double want = pairChainMeetingsPerRun(kBothMove, momo, dog);
            EXPECT_NEAR(all[static_cast<std::size_t>(latticeIndex(dog))], want, 1e-12 * want)
                << "momo " << momo.x << "," << momo.y << " dog " << dog.x << "," << dog.y;
        }
        const std::vector<double> alone = meetingsPerRunForEveryDogStart(kOneMoves, momo);
        EXPECT_NEAR(alone[static_cast<std::size_t>(latticeIndex(2, 6))], exactMeetingsPerRun(kOneMoves, momo, {2, 6}),
                    1e-12);
    }
}

// The chain's pass over a run is kept for the last Momotaro: figures for
// another dog with him come from the kept pass, the map's pass serves the
// figures and the other way round, to the last bit, so that the page's two
// decimals cannot differ between the two ways; and a new Momotaro (or a
// return to an old one) never gets another's pass. Each against the chain
// over every pair, which agrees up to rounding only; another Momotaro's pass
// is off by far more.
TEST(Exact, FiguresFromTheKeptPassEqualAFreshChain) {
    struct Pair {
        LatticePoint momo, dog;
    };
    const Pair pairs[] = {{{4, 4}, {6, 4}},  {{4, 4}, {9, 2}}, {{4, 4}, {0, 10}},  {{3, 7}, {3, 8}}, {{4, 4}, {1, 1}},
                          {{3, 7}, {10, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {10, 10}}, {{4, 4}, {4, 4}}, {{10, 5}, {9, 5}}};
    const auto twoDecimals = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return std::string(text);
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE("momo " + std::to_string(p.momo.x) + "," + std::to_string(p.momo.y) + " dog " +
                     std::to_string(p.dog.x) + "," + std::to_string(p.dog.y));
        const double kept = exactMeetingsPerRun(kBothMove, p.momo, p.dog);
        const double fresh = pairChainMeetingsPerRun(kBothMove, p.momo, p.dog);
        EXPECT_NEAR(kept, fresh, 1e-12 * fresh);
        EXPECT_EQ(twoDecimals(kept), twoDecimals(fresh));
        EXPECT_EQ(exactFigures(kBothMove, p.momo, p.dog).meetingsPerRun, kept);
    }
    // The map's pass, then figures from it; a map for another Momotaro after
    // figures of the first.
    const std::vector<double> map = meetingsPerRunForEveryDogStart(kBothMove, {2, 9});
    for (const LatticePoint dog : {LatticePoint{2, 9}, LatticePoint{5, 5}, LatticePoint{0, 3}, LatticePoint{10, 10}}) {
        const std::size_t i = static_cast<std::size_t>(latticeIndex(dog));
        EXPECT_EQ(exactMeetingsPerRun(kBothMove, {2, 9}, dog), map[i]);
        EXPECT_EQ(exactFigures(kBothMove, {2, 9}, dog).meetingsPerRun, map[i]);
        EXPECT_NEAR(pairChainMeetingsPerRun(kBothMove, {2, 9}, dog), map[i], 1e-12 * map[i]);
    }
    const std::vector<double> other = meetingsPerRunForEveryDogStart(kBothMove, {7, 1});
    const double otherFresh = pairChainMeetingsPerRun(kBothMove, {7, 1}, {5, 5});
    EXPECT_NEAR(other[static_cast<std::size_t>(latticeIndex(5, 5))], otherFresh, 1e-12 * otherFresh);
    EXPECT_GT(std::abs(map[static_cast<std::size_t>(latticeIndex(5, 5))] - otherFresh), 1e-6);
    // Back to the first Momotaro: his own figures again, to the bit.
    EXPECT_EQ(exactMeetingsPerRun(kBothMove, {2, 9}, {5, 5}), map[static_cast<std::size_t>(latticeIndex(5, 5))]);
}

// Threads asking for figures of different Momotaros at once each get their
// own Momotaro's.
TEST(Exact, KeptPassServesThreadsAskingAtOnce) {
    const LatticePoint momos[] = {{1, 2}, {8, 8}};
    const LatticePoint dog{5, 6};
    const double want[] = {exactMeetingsPerRun(kBothMove, momos[0], dog),
                           exactMeetingsPerRun(kBothMove, momos[1], dog)};
    std::vector<double> got(8);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < got.size(); ++i)
            threads.emplace_back([&, i] { got[i] = exactMeetingsPerRun(kBothMove, momos[i % 2], dog); });
    }
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i % 2]) << i;
}

// A map asked to stop gives up at the first check that says so: no map, the
// check asked no more, and nothing of the unfinished pass kept, so that the
// figures for that Momotaro afterwards are a fresh chain's. Stops are tried
// at the first check, in the pass over a run, in the sums, in the dog's own
// walks and at the last check; a stop that comes after the last check leaves
// the whole map, the same as computeMap's to the bit. The map checks between
// steps of a few milliseconds: more than a hundred times.
TEST(Map, StopsAtTheFirstCheckThatSaysSoAndKeepsNothing) {
    const LatticePoint momo{3, 7}, other{8, 2}, dog{9, 1};
    const double fresh = pairChainMeetingsPerRun(kBothMove, momo, dog);
    // The kept pass is another Momotaro's, so that the map makes its own.
    const auto keepAnother = [&] { (void)exactMeetingsPerRun(kBothMove, other, dog); };
    const auto mapStoppingAt = [&](long long stopAt, long long& checks) {
        checks = 0;
        return computeMapUnlessStopped(momo, 1, [&] { return ++checks >= stopAt; });
    };
    keepAnother();
    long long all = 0;
    const auto unstopped = mapStoppingAt(1LL << 62, all);
    ASSERT_TRUE(unstopped.has_value());
    EXPECT_GT(all, 100);
    for (const long long stopAt : {1LL, 2LL, 900LL, all - 910, all - 500, all}) {
        SCOPED_TRACE("stopped at check " + std::to_string(stopAt) + " of " + std::to_string(all));
        keepAnother();
        long long checks = 0;
        EXPECT_FALSE(mapStoppingAt(stopAt, checks).has_value());
        EXPECT_EQ(checks, stopAt);
        EXPECT_NEAR(exactMeetingsPerRun(kBothMove, momo, dog), fresh, 1e-12 * fresh);
    }
    keepAnother();
    long long checks = 0;
    const auto late = mapStoppingAt(all + 1, checks);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(checks, all);
    const std::array<MapCell, 121> map = computeMap(momo, 1);
    const auto same = [](const MapCell& a, const MapCell& b) {
        return a.both == b.both && a.one == b.one && a.stepsBoth == b.stepsBoth && a.stepsOne == b.stepsOne;
    };
    for (std::size_t i = 0; i < map.size(); ++i)
        EXPECT_TRUE(same(map[i], (*late)[i]) && same(map[i], (*unstopped)[i])) << i;
    EXPECT_NEAR(map[static_cast<std::size_t>(latticeIndex(dog))].both, fresh, 1e-12 * fresh);
}

// On several threads, a stop ends every thread's part: no map, and the
// check asked at most once by each before one of them saw the stop.
TEST(Map, StopsOnEveryThread) {
    std::atomic<int> checks{0};
    EXPECT_FALSE(computeMapUnlessStopped({6, 1}, 4, [&] { return ++checks > 0; }).has_value());
    EXPECT_LE(checks.load(), 4);
}

TEST(Exact, StepsForEveryDogStartMatchTheForwardChain) {
    const LatticePoint momo{2, 8};
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        const std::vector<double> all = expectedStepsForEveryDogStart(mode, momo);
        for (const LatticePoint dog : {LatticePoint{0, 0}, LatticePoint{10, 3}, LatticePoint{2, 8}})
            EXPECT_NEAR(all[static_cast<std::size_t>(latticeIndex(dog))],
                        exactFigures(mode, momo, dog).expectedStepsToMeet, 1e-6);
    }
}

// The ticks of either timer until the first meeting, with no time limit,
// played through the simulation's own tick from a clock at clockStart.
int ticksToFirstMeeting(std::int16_t mode, LatticePoint momo, LatticePoint dog, float clockStart,
                        MixingRandom& random) {
    SimulationState s = placedState(mode, momo, dog);
    SimulatedClock clock{clockStart};
    int t = 0;
    while (s.meetCount == 0) {
        ++t;
        tick(s, t % 2 == 1 ? Walker::Dog : Walker::Momotaro, clock, random, [](const Operation&) {});
    }
    return t;
}

struct SampledMean {
    double mean;
    double standardError;
};

// The mean of value(0) … value(samples - 1) and its standard error.
SampledMean sampledMean(int samples, const std::function<double(int)>& value) {
    double sum = 0, squares = 0;
    for (int i = 0; i < samples; ++i) {
        const double v = value(i);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / samples;
    return {mean, std::sqrt((squares / samples - mean * mean) / samples)};
}

// Seconds to the first meeting with no time limit, against walks through the
// simulation's own tick that go on past 180 s: both timers tick at each 0.2-s
// step of the clock, the dog's first, so tick t is clock step ceil(t / 2).
TEST(Exact, SecondsToTheFirstMeetingAgreeWithLongWalks) {
    const Start starts[] = {{"defaults", {4, 4}, {6, 4}},
                            {"corner", {0, 0}, {10, 10}},
                            {"middle", {5, 5}, {2, 7}},
                            {"edge", {10, 2}, {0, 9}}};
    for (const Start& start : starts)
        for (const std::int16_t mode : {kBothMove, kOneMoves}) {
            SCOPED_TRACE(std::string(start.name) + " mode " + std::to_string(mode));
            const ExactFigures f = exactFigures(mode, start.momo, start.dog);
            MixingRandom random(23);
            const SampledMean seconds = sampledMean(20000, [&](int i) {
                return 0.2 *
                       ((ticksToFirstMeeting(mode, start.momo, start.dog, static_cast<float>(i), random) + 1) / 2);
            });
            EXPECT_NEAR(seconds.mean, f.expectedSecondsToMeet, 3.5 * seconds.standardError);
        }
}

TEST(Exact, FirstMeetingTimeAgreesWithBruteForce) {
    // Ticks of either timer until the first meeting, with no time limit,
    // played through the simulation's own tick.
    const LatticePoint momo{4, 4}, dog{6, 4};
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        SCOPED_TRACE(mode);
        const ExactFigures f = exactFigures(mode, momo, dog);
        MixingRandom random(11);
        const SampledMean ticks = sampledMean(
            20000, [&](int i) { return ticksToFirstMeeting(mode, momo, dog, static_cast<float>(i), random); });
        EXPECT_NEAR(ticks.mean, f.expectedTicksToMeet, 4 * ticks.standardError);
    }
}

// Meetings per 1000 steps in the long run, against a long walk through the
// simulation's own tick that never finishes: an asymmetric pair, where the
// restart after a meeting on Momotaro's step lets him step first.
TEST(Exact, LongRunRateMatchesALongWalk) {
    const LatticePoint momo{3, 7}, dog{3, 8};
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        SCOPED_TRACE(mode);
        const ExactFigures f = exactFigures(mode, momo, dog);
        SimulationState s = placedState(mode, momo, dog);
        s.runStartTime = 1000.0f;
        SimulatedClock clock{1000.0f};  // never past 180 s: the walk goes on
        MixingRandom random(5);
        long long meetings = 0, steps = 0;
        const long long ticks = 40'000'000;
        for (long long t = 1; t <= ticks; ++t) {
            const Walker w = t % 2 == 1 ? Walker::Dog : Walker::Momotaro;
            const bool stepping =
                mode == kBothMove ? (s.walkMode == kBothMove) : (s.walkMode == kOneMoves && w == Walker::Dog);
            const std::int16_t before = s.meetCount;
            tick(s, w, clock, random, [](const Operation&) {});
            steps += stepping;
            meetings += s.meetCount != before;
            if (s.meetCount > 30000) s.meetCount = 0;  // far from the count's limit
        }
        const double rate = 1000.0 * static_cast<double>(meetings) / static_cast<double>(steps);
        const double se = rate / std::sqrt(static_cast<double>(meetings));
        EXPECT_NEAR(rate, f.meetingsPer1000Steps, 3.5 * se);
        if (mode == kBothMove) {
            // Here the long-run rate is not 1000 ÷ the steps to the first meeting.
            EXPECT_GT(std::abs(1000.0 / f.expectedStepsToMeet - f.meetingsPer1000Steps), 0.01);
        } else {
            EXPECT_NEAR(f.meetingsPer1000Steps, 1000.0 / f.expectedStepsToMeet, 1e-9);
        }
    }
}

TEST(MonteCarlo, SameSeedSameFiguresWhateverTheThreads) {
    const Simulation one = simulate({4, 4}, {6, 4}, 3001, 99, 1);
    const Simulation two = simulate({4, 4}, {6, 4}, 3001, 99, 2);
    for (const auto& [a, b] : {std::pair{&one.both, &two.both}, std::pair{&one.one, &two.one}}) {
        EXPECT_EQ(a->runsWithCount, b->runsWithCount);
        EXPECT_EQ(a->meanFirstMeetingSeconds, b->meanFirstMeetingSeconds);
        EXPECT_EQ(a->medianFirstMeetingSeconds, b->medianFirstMeetingSeconds);
    }
    EXPECT_EQ(one.paired.bothMoreOften, two.paired.bothMoreOften);
    EXPECT_NE(simulate({4, 4}, {6, 4}, 3001, 100, 2).both.runsWithCount, one.both.runsWithCount);
}

// A small tally whose figures are known by hand: runs met 1, 2, 3 and 4
// times, first at clock steps 50, 100, none and 200.
TEST(MonteCarlo, SummaryOfATally) {
    ModeTally t;
    t.add(1, 50);
    t.add(2, 100);
    t.add(3, 0);
    t.add(4, 200);
    const ModeSummary s = summarize(t);
    EXPECT_EQ(s.runs, 4);
    EXPECT_DOUBLE_EQ(s.mean, 2.5);
    EXPECT_NEAR(s.standardDeviation, std::sqrt(5.0 / 3.0), 1e-12);
    EXPECT_FALSE(s.ci95.has_value());  // four runs give no interval
    EXPECT_DOUBLE_EQ(s.shareWithoutMeeting, 0.25);
    // On the run's 0.2-s grid: steps 50, 100, 200 are 10, 20 and 40 s.
    ASSERT_TRUE(s.meanFirstMeetingSeconds && s.medianFirstMeetingSeconds);
    EXPECT_NEAR(*s.meanFirstMeetingSeconds, 70.0 / 3.0, 1e-12);
    EXPECT_NEAR(*s.medianFirstMeetingSeconds, 20.0, 1e-12);
    EXPECT_EQ(s.runsWithCount, (std::vector<long long>{0, 1, 1, 1, 1}));
}

TEST(MonteCarlo, EdgeCasesOfATally) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> runs;  // meetings, first step
        bool interval;
        std::optional<double> median;
    };
    std::vector<std::pair<int, int>> thirty(30, {2, 7});
    const Row rows[] = {
        {"no run met", {{0, 0}, {0, 0}}, false, std::nullopt},
        {"one run", {{12, 3}}, false, 0.6},
        {"twenty-nine runs", std::vector<std::pair<int, int>>(29, {1, 1}), false, 0.2},
        {"thirty runs", thirty, true, 1.4},
        {"even count, two middles", {{1, 1}, {1, 2}, {1, 3}, {1, 5}}, false, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModeTally t;
        for (const auto& [meetings, first] : row.runs) t.add(meetings, first);
        const ModeSummary s = summarize(t);
        EXPECT_EQ(s.ci95.has_value(), row.interval);
        EXPECT_EQ(s.medianFirstMeetingSeconds.has_value(), row.median.has_value());
        EXPECT_EQ(s.meanFirstMeetingSeconds.has_value(), row.median.has_value());
        if (row.median) {
            EXPECT_NEAR(*s.medianFirstMeetingSeconds, *row.median, 1e-12);
        }
    }
}

// The paired shares against the same pairs replayed one by one: run i of
// one mode against run i of the other, whatever the threads.
TEST(MonteCarlo, PairedSharesAreThoseOfTheReplayedPairs) {
    const LatticePoint momo{0, 0}, dog{1, 1};
    const long long runs = 500;
    long long more = 0, fewer = 0, equal = 0;
    for (long long i = 0; i < runs; ++i) {
        int meetings[2] = {};
        for (const std::int16_t mode : {kBothMove, kOneMoves}) {
            MixingRandom random(runSeed(3, mode, i));
            SimulationState s = placedState(mode, momo, dog);
            meetings[mode == kBothMove ? 0 : 1] = playRun(s, random).meetCount;
        }
        more += meetings[0] > meetings[1];
        fewer += meetings[0] < meetings[1];
        equal += meetings[0] == meetings[1];
    }
    ASSERT_GT(more, 0);
    ASSERT_GT(fewer, 0);
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const Simulation sim = simulate(momo, dog, runs, 3, threads);
        EXPECT_EQ(sim.paired.bothMoreOften, static_cast<double>(more) / runs);
        EXPECT_EQ(sim.paired.bothFewer, static_cast<double>(fewer) / runs);
        EXPECT_EQ(sim.paired.equal, static_cast<double>(equal) / runs);
        EXPECT_EQ(sim.both.runs, runs);
        EXPECT_EQ(sim.one.runs, runs);
    }
}

// A solve asked for what it cannot reach says so, with the residual it got,
// instead of handing back its last guess as the answer.
TEST(Exact, SolveThatCannotConvergeSaysSo) {
    const std::vector<double> ones(2 * 121 * 121, 1.0);
    const LinearSolve good = solveBothSearching(ones);
    EXPECT_TRUE(good.converged);
    EXPECT_LE(good.relativeResidual, 1e-12);

    const LinearSolve unreachable = solveBothSearching(ones, 1e-300, 30);
    EXPECT_FALSE(unreachable.converged);
    EXPECT_GT(unreachable.relativeResidual, 1e-300);
    EXPECT_LE(unreachable.iterations, 3 * 30);

    const LinearSolve cut = solveBothSearching(ones, 1e-12, 2);
    EXPECT_FALSE(cut.converged);
    EXPECT_GT(cut.relativeResidual, 1e-12);
}

// The solve over the shapes gives every pair the value the solve over every
// pair gives: for right-hand sides the same within each shape (the steps to
// a meeting, the chance of meeting on the dog's next step) and for one that
// differs within a shape, which the solve over every pair takes.
TEST(Exact, SolveOverShapesEqualsSolveOverEveryPair) {
    constexpr std::size_t kPairs = 121 * 121;
    std::vector<double> onDogStep(2 * kPairs, 0.0);
    for (int d = 0; d < kLatticePoints; ++d)
        for (int k = 1; k <= 8; ++k) {
            const LatticePoint from = latticePoint(d);
            const LatticeStep to = stepFrom(from.x, from.y, k);
            onDogStep[static_cast<std::size_t>(d * 121 + latticeIndex(to.x, to.y))] += 0.125;
        }
    std::vector<double> lopsided(2 * kPairs, 1.0);
    lopsided[latticeIndex(2, 3) * 121 + latticeIndex(9, 9)] = 5.0;
    const struct {
        const char* name;
        std::vector<double> b;
    } rows[] = {{"steps", std::vector<double>(2 * kPairs, 1.0)},
                {"on the dog's step", onDogStep},
                {"one pair apart", lopsided}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LinearSolve shapes = solveBothSearchingOverShapes(row.b);
        const LinearSolve every = solveBothSearching(row.b);
        ASSERT_TRUE(shapes.converged && every.converged);
        ASSERT_EQ(shapes.x.size(), every.x.size());
        for (std::size_t i = 0; i < every.x.size(); ++i)
            ASSERT_NEAR(shapes.x[i], every.x[i], 1e-9 * std::abs(every.x[i]) + 1e-14) << i;
    }
}

// The chain's inner loop runs as the AVX2 build on processors that have it
// and as the plain build elsewhere: both give the same figures. The suite
// runs once more with NUMORA_PLAIN_CHAIN set, so that every other check also
// passes through the plain build.
TEST(Exact, PlainAndAvx2BuildsOfTheChainAgree) {
    if (std::getenv("NUMORA_PLAIN_CHAIN") != nullptr) {
        EXPECT_EQ(chainCode(), ChainCode::Plain);
    }
    const ChainCode before = chainCode();
    ASSERT_TRUE(useChainCode(ChainCode::Plain));
    const double plainRun = pairChainMeetingsPerRun(kBothMove, {3, 7}, {8, 1});
    const LinearSolve plainSolve = solveBothSearching(std::vector<double>(2 * 121 * 121, 1.0));
    if (!useChainCode(ChainCode::Avx2)) {
        useChainCode(before);
        GTEST_SKIP() << "this processor has no AVX2";
    }
    const double avx2Run = pairChainMeetingsPerRun(kBothMove, {3, 7}, {8, 1});
    const LinearSolve avx2Solve = solveBothSearching(std::vector<double>(2 * 121 * 121, 1.0));
    useChainCode(before);
    EXPECT_NEAR(plainRun, avx2Run, 1e-12 * avx2Run);
    ASSERT_TRUE(plainSolve.converged && avx2Solve.converged);
    for (std::size_t i = 0; i < plainSolve.x.size(); i += 97)
        EXPECT_NEAR(plainSolve.x[i], avx2Solve.x[i], 1e-9 * avx2Solve.x[i]) << i;
}

}  // namespace
}  // namespace numora::engine
