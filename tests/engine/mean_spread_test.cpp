// The rule for how far a class's mean may lie from the exact value by chance:
// for classes of several sizes and starts, the mean of n runs (its exact
// distribution: one run's, convolved n times) falls within the spread the
// rule gives in about 95 of 100 classes, and the rule says whether a class's
// own mean is within it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/mean_spread.h"
#include "engine/meetings_distribution.h"

namespace numora::engine {
namespace {

// The chance that the mean of n runs lies within exact ± halfWidth, from the
// distribution of the sum of n runs' meetings.
double coverage(const MeetingsDistribution& one, int n, double exact, double halfWidth) {
    std::vector<double> sum = {1.0};
    for (int i = 0; i < n; ++i) {
        std::vector<double> next(sum.size() + one.chance.size() - 1, 0.0);
        for (std::size_t a = 0; a < sum.size(); ++a)
            for (std::size_t b = 0; b < one.chance.size(); ++b) next[a + b] += sum[a] * one.chance[b];
        sum = std::move(next);
    }
    double inside = 0;
    for (std::size_t total = 0; total < sum.size(); ++total)
        if (std::abs(static_cast<double>(total) / n - exact) <= halfWidth) inside += sum[total];
    return inside;
}

TEST(MeanSpread, TheClassMeanFallsWithinItInAbout95ClassesOf100) {
    struct Case {
        std::int16_t mode;
        LatticePoint momo, dog;
        int runs;
    };
    const Case table[] = {
        {kBothMove, {4, 4}, {6, 4}, 30},  {kOneMoves, {4, 4}, {6, 4}, 30},   {kBothMove, {4, 4}, {6, 4}, 10},
        {kOneMoves, {4, 4}, {6, 4}, 100}, {kBothMove, {0, 0}, {10, 10}, 40}, {kOneMoves, {2, 2}, {8, 8}, 20},
    };
    for (const Case& c : table) {
        const MeetingsDistribution d = meetingsDistribution(c.mode, c.momo, c.dog);
        const std::optional<MeanSpread> s = meanSpread(d, c.runs);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->exact, d.mean(), 1e-9);
        const double p = coverage(d, c.runs, s->exact, s->halfWidth);
        EXPECT_GT(p, 0.93) << c.mode << " from " << c.dog.x << "," << c.dog.y << " over " << c.runs;
        EXPECT_LT(p, 0.98) << c.mode << " from " << c.dog.x << "," << c.dog.y << " over " << c.runs;
    }
}

TEST(MeanSpread, FourTimesTheRunsHalveIt) {
    const MeetingsDistribution d = meetingsDistribution(kBothMove, {4, 4}, {6, 4});
    const std::optional<MeanSpread> ten = meanSpread(d, 10), forty = meanSpread(d, 40);
    ASSERT_TRUE(ten && forty);
    EXPECT_NEAR(forty->halfWidth * 2, ten->halfWidth, 1e-12);
    EXPECT_GT(ten->halfWidth, 0.5) << "ten runs cannot pin the mean to a tenth";
}

TEST(MeanSpread, SaysWhetherTheClassMeanIsWithinIt) {
    const MeetingsDistribution d = meetingsDistribution(kOneMoves, {4, 4}, {6, 4});
    const std::optional<MeanSpread> base = meanSpread(d, 30);
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->within);
    const double e = base->exact, w = base->halfWidth;
    const std::vector<std::pair<double, bool>> table = {
        {e, true}, {e + 0.99 * w, true}, {e - 0.99 * w, true}, {e + 1.01 * w, false}, {e - 1.5 * w, false}};
    for (const auto& [mean, within] : table) {
        const std::optional<MeanSpread> s = meanSpread(d, 30, mean);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->within, within) << mean;
    }
}

TEST(MeanSpread, NothingWithoutRunsOrADistribution) {
    const MeetingsDistribution d = meetingsDistribution(kBothMove, {4, 4}, {6, 4});
    EXPECT_FALSE(meanSpread(d, 0));
    EXPECT_FALSE(meanSpread(MeetingsDistribution{}, 30));
    EXPECT_FALSE(meanSpread(kBothMove, {4, 4}, {11, 4}, 30));
}

}  // namespace
}  // namespace numora::engine
