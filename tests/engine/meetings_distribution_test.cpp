// The distribution of meetings in one run against the chain's expected
// meetings (an independent sum: the renewal rule without the count) and
// against runs played by the core.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/exact.h"
#include "engine/meetings_distribution.h"
#include "simulation/headless_run.h"
#include "simulation/random_source.h"

namespace numora::engine {
namespace {

struct Start {
    std::int16_t mode;
    LatticePoint momo, dog;
};
const Start kStarts[] = {
    {kBothMove, {4, 4}, {6, 6}},  {kOneMoves, {4, 4}, {6, 6}}, {kBothMove, {0, 0}, {10, 10}},
    {kOneMoves, {0, 10}, {0, 9}}, {kBothMove, {5, 5}, {5, 5}},
};

TEST(MeetingsDistribution, SumsToOneAndItsMeanIsTheChainsMeetingsPerRun) {
    for (const Start& s : kStarts) {
        // Enough counts that the tail left out is below rounding, for the
        // adjacent starts too.
        const MeetingsDistribution d = meetingsDistribution(s.mode, s.momo, s.dog, 100);
        ASSERT_EQ(d.chance.size(), 101u);
        double total = d.beyond;
        for (const double p : d.chance) {
            EXPECT_GE(p, 0.0);
            total += p;
        }
        EXPECT_NEAR(total, 1.0, 1e-12) << s.mode << " " << s.momo.x << "," << s.momo.y;
        EXPECT_LT(d.beyond, 1e-12);
        const double exact = exactMeetingsPerRun(s.mode, s.momo, s.dog);
        EXPECT_NEAR(d.mean(), exact, 1e-9 * exact) << s.mode << " " << s.dog.x << "," << s.dog.y;
    }
}

// Runs played by the core from (4, 4) and (6, 6): the share of each count
// lies within five standard errors of the distribution's chance.
TEST(MeetingsDistribution, AgreesWithRunsPlayedByTheCore) {
    constexpr int kRuns = 4000;
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        const MeetingsDistribution d = meetingsDistribution(mode, {4, 4}, {6, 6});
        std::vector<int> seen(d.chance.size() + 1, 0);
        MixingRandom random(20270114u + static_cast<unsigned>(mode + 1));
        for (int i = 0; i < kRuns; ++i) {
            SimulationState s = placedState(mode, {4, 4}, {6, 6});
            const int n = playRun(s, random).meetCount;
            ++seen[std::min<std::size_t>(static_cast<std::size_t>(n), d.chance.size())];
        }
        for (std::size_t k = 0; k < d.chance.size(); ++k) {
            const double p = d.chance[k];
            const double se = std::sqrt(p * (1 - p) / kRuns) + 1.0 / kRuns;
            EXPECT_NEAR(static_cast<double>(seen[k]) / kRuns, p, 5 * se) << "mode " << mode << ", " << k << " meetings";
        }
    }
}

TEST(MeetingsDistribution, QuestionsOnlyCountsFarPastTheRunsAndRefusesNothingElse) {
    const MeetingsDistribution both = meetingsDistribution(kBothMove, {4, 4}, {6, 6});
    const MeetingsDistribution one = meetingsDistribution(kOneMoves, {4, 4}, {6, 6});
    const int maxBoth = plausibleMaximum(both), maxOne = plausibleMaximum(one);
    // Far above the means, far below the counts a typing slip gives (93, 250).
    EXPECT_GT(maxBoth, 2 * 9.44);
    EXPECT_GT(maxOne, 2 * 6.14);
    EXPECT_LT(maxBoth, 60);
    EXPECT_LT(maxOne, 60);
    EXPECT_GE(both.atLeast(maxBoth), kImplausibleTail);
    EXPECT_LT(both.atLeast(maxBoth + 1), kImplausibleTail);
    // Asked for fewer counts, the last one held is the most a run can be said to give.
    EXPECT_EQ(plausibleMaximum(meetingsDistribution(kBothMove, {4, 4}, {6, 6}, 5)), 5);
}

TEST(MeetingsDistribution, IsEmptyForAbsurdArguments) {
    for (const MeetingsDistribution& d :
         {meetingsDistribution(3, {4, 4}, {6, 6}), meetingsDistribution(kBothMove, {11, 4}, {6, 6}),
          meetingsDistribution(kOneMoves, {4, 4}, {6, -1}), meetingsDistribution(kBothMove, {4, 4}, {6, 6}, 0),
          meetingsDistribution(kBothMove, {4, 4}, {6, 6}, 100000)}) {
        EXPECT_TRUE(d.chance.empty());
        EXPECT_EQ(plausibleMaximum(d), 0);
    }
}

}  // namespace
}  // namespace numora::engine
