// The statistics companion: its exact figures against simulation, its
// reproducibility, and its answers to bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "exact.h"
#include "headless_run.h"
#include "monte_carlo.h"

namespace numora::stats {
namespace {

// Checks the exact meeting figures against simulated runs and against a second way of computing
// them, then the summary arithmetic and the command itself. The starting points in kStarts serve
// both the comparison with simulation and the comparison of the two exact chains. Random tests use
// fixed seeds, so they give the same result each time and their tolerances are set from the spread
// of the samples. The command tests go through runStats, which captures status and output in
// temporary files.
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
    for (const std::int16_t mode : {kBothMove, kDogMoves}) {
        SCOPED_TRACE(mode);
        const double exact = exactMeetingsPerRun(mode, s.momo, s.dog);
        const ModeSummary sim = summarize(playRuns(mode, s.momo, s.dog, 20000, 7, 2));
        // Half the width of a 99 % interval for the mean, under the normal approximation. The
        // 20000 must match the number of runs above. With a standard deviation of 3 it comes to
        // 2.5758 * 3 / 141.42, about 0.055 meetings.
        const double half99 = 2.5758 * sim.standardDeviation / std::sqrt(20000.0);
        EXPECT_NEAR(sim.mean, exact, half99) << "exact " << exact;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, MonteCarloAgainstExact, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

TEST(Exact, BothChainsOfTheDogAloneAgree) {
    for (const Start& s : kStarts)
        EXPECT_NEAR(exactMeetingsPerRun(kDogMoves, s.momo, s.dog), pairChainMeetingsPerRun(kDogMoves, s.momo, s.dog), 1e-9)
            << s.name;
}

TEST(Exact, StepsForEveryDogStartMatchTheForwardChain) {
    const LatticePoint momo{2, 8};
    for (const std::int16_t mode : {kBothMove, kDogMoves}) {
        const std::vector<double> all = expectedStepsForEveryDogStart(mode, momo);
        // The vector holds one entry for each point of the 11 by 11 grid, row by row, so (10, 3)
        // is at 3 * 11 + 10 = 43. The last point is Momotaro's own start, which checks the case
        // where both begin together.
        for (const LatticePoint dog : {LatticePoint{0, 0}, LatticePoint{10, 3}, LatticePoint{2, 8}})
            EXPECT_NEAR(all[static_cast<std::size_t>(dog.y * 11 + dog.x)], exactFigures(mode, momo, dog).expectedStepsToMeet, 1e-6);
    }
}

TEST(Exact, FirstMeetingTimeAgreesWithBruteForce) {
    // Ticks of either timer until the first meeting, with no time limit,
    // played through the simulation's own tick.
    const LatticePoint momo{4, 4}, dog{6, 4};
    for (const std::int16_t mode : {kBothMove, kDogMoves}) {
        SCOPED_TRACE(mode);
        const ExactFigures f = exactFigures(mode, momo, dog);
        // One generator serves all the samples. Seeding it inside the loop would play the same
        // walk 20000 times.
        MixingRandom random(11);
        const int samples = 20000;
        double sum = 0, squares = 0;
        for (int i = 0; i < samples; ++i) {
            SimulationState s = placedState(mode, momo, dog);
            SimulatedClock clock{static_cast<float>(i)};
            int t = 0;
            // There is no limit on the ticks, because the expected value it is compared with has
            // none either; cutting long walks short would pull the mean down.
            while (s.meetCount == 0) {
                ++t;
                // The two timers take turns and the dog's comes first: odd ticks move the dog,
                // even ones Momotaro.
                tick(s, t % 2 == 1 ? Walker::Dog : Walker::Momotaro, clock, random);
            }
            sum += t;
            // Converted before multiplying, since t * t overflows a 32-bit int from t = 46341.
            squares += static_cast<double>(t) * t;
        }
        const double mean = sum / samples;
        // The standard error of the mean, from the mean of the squares less the square of the
        // mean. A variance of 90000 gives sqrt(90000 / 20000), about 2.12, so the check below
        // allows about 8.5 ticks.
        const double se = std::sqrt((squares / samples - mean * mean) / samples);
        EXPECT_NEAR(mean, f.expectedTicksToMeet, 4 * se);
        // Within one run, the chain's first-meeting distribution sums to the
        // chance of meeting at all.
        double within = 0;
        for (double p : f.firstMeetingTick) within += p;
        EXPECT_GT(within, 0.99);
        EXPECT_LE(within, 1.0 + 1e-12);
    }
}

TEST(MonteCarlo, SameSeedSameRunsWhateverTheThreads) {
    // An odd number of runs cannot be split evenly between two threads, so the uneven share is
    // tested as well.
    const ModeRuns one = playRuns(kBothMove, {4, 4}, {6, 4}, 3001, 99, 1);
    const ModeRuns two = playRuns(kBothMove, {4, 4}, {6, 4}, 3001, 99, 2);
    EXPECT_EQ(one.meetings, two.meetings);
    EXPECT_EQ(one.firstMeetingSeconds, two.firstMeetingSeconds);
    // Guards against a seed that is ignored, which would let the equalities above pass for
    // nothing.
    EXPECT_NE(playRuns(kBothMove, {4, 4}, {6, 4}, 3001, 100, 2).meetings, one.meetings);
}

TEST(MonteCarlo, SummaryAndPairing) {
    ModeRuns a, b;
    a.meetings = {1, 2, 3, 4};
    // -1 marks a run without a meeting. It is left out of the median and the mean, which use 10,
    // 20 and 40, and counts as one run in four for the share without meeting.
    a.firstMeetingSeconds = {10, 20, -1, 40};
    b.meetings = {2, 2, 1, 4};
    b.firstMeetingSeconds = {5, 5, 5, 5};
    const ModeSummary s = summarize(a);
    EXPECT_DOUBLE_EQ(s.mean, 2.5);
    // The squared distances from 2.5 add up to 2.25 + 0.25 + 0.25 + 2.25 = 5, divided by n - 1 =
    // 3.
    EXPECT_NEAR(s.standardDeviation, std::sqrt(5.0 / 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(s.medianFirstMeetingSeconds, 20.0);
    EXPECT_DOUBLE_EQ(s.meanFirstMeetingSeconds, 70.0 / 3.0);
    EXPECT_DOUBLE_EQ(s.shareWithoutMeeting, 0.25);
    EXPECT_EQ(s.countDistribution.at(3), 1);
    // Runs are compared by position: 1 against 2 is fewer, 2 against 2 equal, 3 against 1 more and
    // 4 against 4 equal, hence 0.25, 0.25 and 0.5.
    const PairedComparison c = compare(a, b);
    EXPECT_DOUBLE_EQ(c.bothMoreOften, 0.25);
    EXPECT_DOUBLE_EQ(c.bothFewer, 0.25);
    EXPECT_DOUBLE_EQ(c.equal, 0.5);
}

// ---- The command line ----------------------------------------------------

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome runStats(const std::string& args) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // CTest runs these cases as parallel processes: one pair of files each.
    const std::string stem = "numora-stats-test-" + std::to_string(getpid());
    const std::string out = (dir / (stem + ".out")).string();
    const std::string err = (dir / (stem + ".err")).string();
    const int raw = std::system((std::string(NUMORA_STATS) + " " + args + " >" + out + " 2>" + err).c_str());
    const auto slurp = [](const std::string& path) {
        std::ifstream f(path);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

class BadArguments : public testing::TestWithParam<const char*> {};

TEST_P(BadArguments, OneLineAndStatusTwo) {
    const Outcome o = runStats(GetParam());
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(o.err.rfind("numora-stats: ", 0), 0u) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    testing::Values("--momo 11,4", "--dog -1,3", "--dog a,b", "--momo 4", "--momo 1,2,3", "--runs 0", "--runs -5",
                    "--runs 100000000000", "--runs many", "--threads 0", "--threads 100000", "--format xml", "--bogus",
                    "--plot /nonexistent-numora/dir/map.png", "--seed -1"));

TEST(CommandLine, PlotIsWrittenWholeOrNotAtAll) {
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("numora-stats-test-" + std::to_string(getpid()) + ".png");
    // Removed beforehand so that the signature read below can only come from this run.
    std::filesystem::remove(png);
    const Outcome o = runStats("--runs 200 --format csv --plot " + png.string());
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream f(png, std::ios::binary);
    // The string has its full length before the read; a shorter or missing file leaves zero bytes
    // in it and the comparison fails.
    std::string head(8, '\0');
    f.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_NE(o.out.find("exact_meetings_per_run,9.44"), std::string::npos);
    EXPECT_NE(o.out.find("dog_x,dog_y,exact_both"), std::string::npos);
    std::filesystem::remove(png);
}

TEST(CommandLine, FormatsAgreeAndHelpIsComplete) {
    const Outcome json = runStats("--runs 300 --per-step --format json");
    ASSERT_EQ(json.status, 0);
    // Exact figures depend on neither seed nor number of runs, so they can be written out here.
    // They do depend on the default starting points, and changing those means changing these
    // numbers.
    EXPECT_NE(json.out.find("\"exact_meetings_per_run\": 9.442125"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"steps_to_first_meeting\": 150.8003"), std::string::npos);
    const Outcome table = runStats("--runs 300 --per-step");
    EXPECT_NE(table.out.find("194.53"), std::string::npos);
    const Outcome help = runStats("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--momo", "--dog", "--runs", "--seed", "--threads", "--per-step", "--map", "--plot", "--format"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace numora::stats
