// The distribution of the meetings in one run, exact from the chain and
// simulated run by run, and the class's own runs counted the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "class_data/class_counts.h"
#include "engine/meeting_counts.h"
#include "engine/monte_carlo.h"

namespace numora::engine {
namespace {

struct Points {
    const char* name;
    LatticePoint momo, dog;
};
const Points kPoints[] = {
    {"defaults", {4, 4}, {6, 4}},
    {"corners", {0, 0}, {10, 10}},
    {"neighbours", {3, 7}, {3, 8}},
    {"same_point", {5, 5}, {5, 5}},
};

class ExactCounts : public testing::TestWithParam<Points> {};

// The chances sum to 1, their mean is the exact meetings per run, and
// 20,000 simulated runs of each mode land within four standard errors of
// every count's chance; the paired share from the two distributions within
// four of the simulated pairs'.
TEST_P(ExactCounts, AgreeWithTheMeanAndWithSimulatedRuns) {
    const Points& p = GetParam();
    constexpr long long kRuns = 20000;
    const Simulation sim = simulate(p.momo, p.dog, kRuns, 11, 4);
    std::vector<double> chances[2];
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        SCOPED_TRACE(mode == kBothMove ? "both" : "one");
        const std::vector<double>& c = chances[mode == kBothMove ? 0 : 1] = exactMeetingCounts(mode, p.momo, p.dog);
        ASSERT_FALSE(c.empty());
        EXPECT_NEAR(std::accumulate(c.begin(), c.end(), 0.0), 1.0, 1e-9);
        EXPECT_NEAR(meanCount(c), exactMeetingsPerRun(mode, p.momo, p.dog), 1e-9);
        const std::vector<long long>& simulated = (mode == kBothMove ? sim.both : sim.one).runsWithCount;
        for (std::size_t k = 0; k < std::max(c.size(), simulated.size()); ++k) {
            const double exact = k < c.size() ? c[k] : 0.0;
            const double seen = k < simulated.size() ? static_cast<double>(simulated[k]) / kRuns : 0.0;
            const double error = std::sqrt(exact * (1 - exact) / kRuns);
            EXPECT_NEAR(seen, exact, 4 * error + 2.0 / kRuns) << k << " meetings";
        }
    }
    const double share = oneAsOftenOrMore(chances[0], chances[1]);
    EXPECT_NEAR(sim.paired.oneAsOftenOrMore(), share, 4 * std::sqrt(share * (1 - share) / kRuns) + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ExactCounts, testing::ValuesIn(kPoints),
                         [](const testing::TestParamInfo<Points>& row) { return std::string(row.param.name); });

// Walks that always meet at a given tick, in a run of 21 ticks: at the first
// (the dog's), every other tick meets, restarted in between; at the second
// (Momotaro's), the next walk begins with Momotaro, whose walk then meets at
// its first tick: meetings at ticks 2, 4, 6, … 20.
TEST(ExactCounts, RenewalCountsEveryRestart) {
    FirstMeetingChances f;
    f.dogFirst.assign(22, 0.0);
    f.momoFirst.assign(22, 0.0);
    f.dogFirst[1] = 1.0;
    std::vector<double> c = meetingCountsByRenewal(f);
    ASSERT_EQ(c.size(), 12u);
    EXPECT_DOUBLE_EQ(c.back(), 1.0);
    f.dogFirst[1] = 0.0;
    f.dogFirst[2] = 1.0;
    f.momoFirst[1] = 1.0;
    c = meetingCountsByRenewal(f);
    ASSERT_EQ(c.size(), 11u);
    EXPECT_DOUBLE_EQ(c.back(), 1.0);
    EXPECT_DOUBLE_EQ(std::accumulate(c.begin(), c.end() - 1, 0.0), 0.0);
}

struct ClassCase {
    const char* name;
    ClassRows rows;
    int runsBoth, runsOne, pairs;
    std::optional<double> meanBoth, meanOne, oneAsOften;
    std::vector<double> relativeBoth;
};

ClassRows classOf(int size) {
    // Counts spread like a class's: both 6..13, waiting 3..9, one pair in four a tie or waiting ahead.
    ClassRows rows;
    for (int i = 0; i < size; ++i) rows.push_back({6 + i % 8, i % 4 == 0 ? 6 + i % 8 : 3 + i % 7});
    return rows;
}

const ClassCase kClasses[] = {
    {"none", {}, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt, {}},
    {"one_run", {{9, std::nullopt}}, 1, 0, 0, 9.0, std::nullopt, std::nullopt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0}},
    {"one_pair_waiting_ahead", {{2, 5}}, 1, 1, 1, 2.0, 5.0, 1.0, {0, 0, 1.0}},
    // 30 students, one without a run of both moving, one without waiting.
    {"thirty_with_gaps",
     [] {
         ClassRows r = classOf(30);
         r[3].both.reset();
         r[17].one.reset();
         return r;
     }(),
     29,
     29,
     28,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
    {"two_hundred",
     classOf(200),
     200,
     200,
     200,
     9.5,
     std::nullopt,
     std::nullopt,
     {0, 0, 0, 0, 0, 0, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125}},
};

class ClassRunsTable : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassRunsTable, RelativeFrequenciesMeansAndPairs) {
    const ClassCase& c = GetParam();
    const ClassCounts r = classCounts(c.rows);
    EXPECT_EQ(r.both.runs, c.runsBoth);
    EXPECT_EQ(r.one.runs, c.runsOne);
    EXPECT_EQ(r.pairs, c.pairs);
    // Shares sum to 1 and give the mean; the mean is the counts' own.
    for (const ModeCounts* m : {&r.both, &r.one}) {
        if (m->runs == 0) {
            EXPECT_TRUE(m->relative.empty());
            EXPECT_FALSE(m->mean);
            continue;
        }
        ASSERT_TRUE(m->mean);
        EXPECT_NEAR(std::accumulate(m->relative.begin(), m->relative.end(), 0.0), 1.0, 1e-12);
        EXPECT_NEAR(meanCount(m->relative), *m->mean, 1e-12);
    }
    if (c.meanBoth) {
        EXPECT_DOUBLE_EQ(*r.both.mean, *c.meanBoth);
    }
    if (c.meanOne) {
        EXPECT_DOUBLE_EQ(*r.one.mean, *c.meanOne);
    }
    if (!c.relativeBoth.empty()) {
        ASSERT_EQ(r.both.relative.size(), c.relativeBoth.size());
        for (std::size_t k = 0; k < c.relativeBoth.size(); ++k) EXPECT_DOUBLE_EQ(r.both.relative[k], c.relativeBoth[k]);
    }
    if (c.oneAsOften) {
        EXPECT_DOUBLE_EQ(*r.oneAsOftenOrMore, *c.oneAsOften);
    }
    // The pairs' share counted directly.
    int pairs = 0, asOften = 0;
    for (const ClassRow& row : c.rows)
        if (row.both && row.one) {
            ++pairs;
            asOften += *row.one >= *row.both;
        }
    EXPECT_EQ(r.oneAsOftenOrMore.has_value(), pairs > 0);
    if (pairs > 0) {
        EXPECT_DOUBLE_EQ(*r.oneAsOftenOrMore, static_cast<double>(asOften) / pairs);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClassRunsTable, testing::ValuesIn(kClasses),
                         [](const testing::TestParamInfo<ClassCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace numora::engine
