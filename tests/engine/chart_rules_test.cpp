// The rules every chart and text follows: round ticks, the ratio of meetings
// per run and the per-step winner. Plain C++, as the web page uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "engine/ticks.h"

namespace numora::engine {
namespace {

struct TickCase {
    const char* name;
    double low, high;
    int maxIntervals;
    bool whole;
    std::vector<double> values;
};

const TickCase kTickCases[] = {
    {"unit_range", 0, 1, 5, false, {0, 0.2, 0.4, 0.6, 0.8, 1}},
    {"unit_range_fine", 0, 1, 10, false, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
    // Counts never get half steps, however much room there is.
    {"few_counts", 0, 3, 10, true, {0, 1, 2, 3}},
    {"board", 0, 10, 5, true, {0, 2, 4, 6, 8, 10}},
    {"one_digit_max", 0, 7, 3, true, {0, 5, 10}},
    // The six-digit counts that lost their first digit, and the 195023 of a
    // smaller race: round steps that reach past the highest bar.
    {"six_digits", 0, 474313, 5, true, {0, 100000, 200000, 300000, 400000, 500000}},
    {"six_digits_few", 0, 474313, 4, true, {0, 200000, 400000, 600000}},
    {"race", 0, 195023, 4, true, {0, 50000, 100000, 150000, 200000}},
    {"plot_1427", 0, 1427, 4, true, {0, 500, 1000, 1500}},
    {"ten_million", 0, 1e7, 5, true, {0, 2e6, 4e6, 6e6, 8e6, 1e7}},
    {"ratios", 0.93, 1.65, 6, false, {0.8, 1.0, 1.2, 1.4, 1.6, 1.8}},
    {"ratios_below_one", 0.45, 1.0, 5, false, {0.4, 0.6, 0.8, 1.0}},
    {"reversed", 10, 0, 5, true, {0, 2, 4, 6, 8, 10}},
    {"empty_histogram", 0, 0, 5, true, {0, 1}},
    {"lone_value", 5, 5, 5, true, {4, 5, 6}},
    {"not_a_number", std::nan(""), 3, 5, false, {0, 0.2, 0.4, 0.6, 0.8, 1}},
    {"no_room", 0, 474313, 0, true, {0, 500000}},
};

class TickTable : public testing::TestWithParam<TickCase> {};

TEST_P(TickTable, ChoosesTheseTicks) {
    const TickCase& c = GetParam();
    const AxisTicks t = chooseTicks(c.low, c.high, c.maxIntervals, c.whole);
    ASSERT_EQ(t.values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i)
        EXPECT_NEAR(t.values[i], c.values[i], 1e-9 * std::max(1.0, c.values[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(Ranges, TickTable, testing::ValuesIn(kTickCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Over ranges from 0–1 to 0–10⁷ and every room from 1 to 12 intervals: the
// step is 1, 2 or 5 × 10ⁿ, the ticks cover the range within the room, each is
// written exactly with the decimals given, and the next smaller round step
// would not have fitted.
TEST(Ticks, AreRoundCoverTheRangeAndUseTheRoom) {
    const double highs[] = {1, 3, 7, 9.44, 11.96, 24, 97, 356, 1427, 97511, 195023, 474313, 999999, 1e6, 3.3e6, 1e7};
    const double mantissas[] = {1, 2, 5};
    for (double high : highs)
        for (int room = 1; room <= 12; ++room)
            for (bool whole : {false, true}) {
                SCOPED_TRACE(testing::Message() << "0.." << high << " in " << room << (whole ? " whole" : ""));
                const AxisTicks t = chooseTicks(0, high, room, whole);
                const double magnitude = std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
                const double m = t.step / magnitude;
                EXPECT_TRUE(std::any_of(std::begin(mantissas), std::end(mantissas), [&](double k) {
                    return std::abs(m - k) < 1e-9;
                })) << t.step;
                if (whole) {
                    EXPECT_GE(t.step, 1);
                }
                EXPECT_LE(t.first(), 0);
                EXPECT_GE(t.last(), high);
                EXPECT_LE(static_cast<int>(t.values.size()) - 1, room);
                for (std::size_t i = 1; i < t.values.size(); ++i)
                    EXPECT_NEAR(t.values[i] - t.values[i - 1], t.step, t.step * 1e-9);
                const double scale = std::pow(10.0, t.decimals);
                for (double v : t.values) EXPECT_NEAR(v * scale, std::round(v * scale), 1e-6);
                // One round step smaller would need more than the room.
                const double smaller = m == 1 ? 0.5 * t.step : m == 2 ? 0.5 * t.step : 0.4 * t.step;
                if (!(whole && smaller < 1)) {
                    EXPECT_GT(std::ceil(high / smaller - 1e-9), room);
                }
            }
}

struct RatioCase {
    const char* name;
    double both, one;
    std::optional<double> ratio;
};

const RatioCase kRatioCases[] = {
    {"together_more", 9.44, 6.14, 9.44 / 6.14},
    {"waiting_more", 3, 6, 0.5},
    {"equal", 4, 4, 1},
    // Neither ever meets: equal, not 0 (as one copy had it) nor undefined.
    {"neither_meets", 0, 0, 1},
    {"only_together_meets", 2, 0, std::nullopt},
    {"only_waiting_meets", 0, 2, 0},
    {"negative_counts_as_zero", -1, 2, 0},
};

class RatioTable : public testing::TestWithParam<RatioCase> {};

TEST_P(RatioTable, FollowsTheRule) {
    const RatioCase& c = GetParam();
    const std::optional<double> r = meetingRatio(c.both, c.one);
    ASSERT_EQ(r.has_value(), c.ratio.has_value());
    if (r) {
        EXPECT_DOUBLE_EQ(*r, *c.ratio);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, RatioTable, testing::ValuesIn(kRatioCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

struct StepsCase {
    const char* name;
    double both, one;
    FasterPerStep faster;
};

const StepsCase kStepsCases[] = {
    {"together_fewer", 30, 40, FasterPerStep::Both},
    {"waiting_fewer", 40, 30, FasterPerStep::One},
    // Equal steps are "=" everywhere; one copy drew them as a win of searching together.
    {"equal", 35, 35, FasterPerStep::Equal},
    {"equal_within_the_solver", 35, 35 + 1e-9, FasterPerStep::Equal},
    // Closer than 1 % of the smaller: about as many, a difference no class could see.
    {"near_tie", 35, 35.3, FasterPerStep::Equal},
    {"near_tie_of_momotaro_2_2_and_the_dog_8_8", 281.35, 280.57, FasterPerStep::Equal},
    {"apart_by_just_over_one_percent", 35, 35.36, FasterPerStep::Both},
};

class StepsTable : public testing::TestWithParam<StepsCase> {};

TEST_P(StepsTable, NamesTheFasterMode) {
    const StepsCase& c = GetParam();
    EXPECT_EQ(fasterPerStep(c.both, c.one), c.faster);
    const FasterPerStep mirrored = c.faster == FasterPerStep::Equal  ? c.faster
                                   : c.faster == FasterPerStep::Both ? FasterPerStep::One
                                                                     : FasterPerStep::Both;
    EXPECT_EQ(fasterPerStep(c.one, c.both), mirrored);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepsTable, testing::ValuesIn(kStepsCases),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace numora::engine
