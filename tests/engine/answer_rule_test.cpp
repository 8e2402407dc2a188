// The rule that says the answer in words: for real starting points (corners,
// edges, the centre, a near tie in steps) through the exact figures, and for
// figures made up to reach the cases no pair of points reaches on this board
// (ties, waiting ahead on the clock, the measures parting).
#include <gtest/gtest.h>

#include <string>

#include "engine/answer.h"

namespace numora::engine {
namespace {

// Checks sentenceFor, which turns the figures for searching together and for waiting into a case,
// a side and sentences. RealPoints sends pairs of starting points through exactAnswer first, while
// MadeFigures fills an Answer by hand. Both are driven by tables, so a new row is a new test, and
// both look for short phrases in the English sentences, so rewording those can break a row.
struct RealCase {
    const char* name;
    LatticePoint momo;
    LatticePoint dog;
    FasterPerStep fewerSteps;
};

// By the clock searching together wins from every pair of points; by effort
// it depends on where Momotaro, the one who waits, stands.
const RealCase kReal[] = {
    {"defaults", {4, 4}, {6, 4}, FasterPerStep::One},
    {"centre", {5, 5}, {0, 0}, FasterPerStep::One},
    {"corners", {0, 0}, {10, 10}, FasterPerStep::Both},
    {"corner_and_neighbour", {0, 0}, {0, 1}, FasterPerStep::Both},
    {"edge", {5, 0}, {5, 10}, FasterPerStep::Both},
    {"near_the_edge", {4, 1}, {2, 9}, FasterPerStep::One},
    // Near ties: steps closer than 1 % are about as many, a difference no class could see.
    {"near_tie", {2, 2}, {4, 5}, FasterPerStep::Equal},                       // 220.86 against 220.96 steps
    {"near_tie_far_dog", {2, 2}, {8, 8}, FasterPerStep::Equal},               // 281.35 against 280.57
    {"near_tie_under_one_percent", {3, 1}, {0, 5}, FasterPerStep::Equal},     // 221.13 against 223.19
    {"just_over_one_percent_waiting", {2, 2}, {2, 8}, FasterPerStep::One},    // 250.75 against 248.20
    {"just_over_one_percent_together", {3, 1}, {7, 0}, FasterPerStep::Both},  // 212.71 against 215.10
};

class RealPoints : public testing::TestWithParam<RealCase> {};

TEST_P(RealPoints, ClockTakesTheDatesSideAndEffortDependsOnThePlace) {
    const RealCase& c = GetParam();
    const Answer a = exactAnswer(c.momo, c.dog);
    const SentenceChoice s = sentenceFor(a);
    EXPECT_EQ(s.clockCase, ClockCase::Both);
    EXPECT_EQ(s.side, Side::Date);
    EXPECT_EQ(s.fewerSteps, c.fewerSteps);
    EXPECT_EQ(s.secondsBoth, fixedDecimals(a.both.expectedSecondsToMeet, 1));
    EXPECT_EQ(s.secondsOne, fixedDecimals(a.one.expectedSecondsToMeet, 1));
    EXPECT_EQ(s.stepsBoth, fixedDecimals(a.both.expectedStepsToMeet, 1));
    EXPECT_EQ(s.stepsOne, fixedDecimals(a.one.expectedStepsToMeet, 1));
    EXPECT_NE(std::string(s.clock).find("the date's side"), std::string::npos) << s.clock;
    EXPECT_NE(std::string(s.effort).find("counting the steps of both walkers together"), std::string::npos);
    // Only a difference a class could see gives the professor a point.
    EXPECT_EQ(std::string(s.effort).find("the professor has a point") != std::string::npos,
              c.fewerSteps == FasterPerStep::One)
        << s.effort;
    EXPECT_NE(std::string(s.place).find("where the one who waits stands"), std::string::npos);
    EXPECT_EQ(std::string(s.join), "%1 %2 %3");
}

INSTANTIATE_TEST_SUITE_P(Table, RealPoints, testing::ValuesIn(kReal),
                         [](const testing::TestParamInfo<RealCase>& row) { return std::string(row.param.name); });

TEST(Answer, DefaultsSayTheTimesInSeconds) {
    // Here clock and effort disagree: together they meet sooner, 19.5 against 30.2 seconds, but
    // take more steps, 194.5 against 150.8. That is why the defaults row expects One for fewer
    // steps.
    const SentenceChoice s = sentenceFor(exactAnswer({4, 4}, {6, 4}));
    EXPECT_EQ(s.secondsBoth, "19.5");
    EXPECT_EQ(s.secondsOne, "30.2");
    EXPECT_EQ(s.stepsBoth, "194.5");
    EXPECT_EQ(s.stepsOne, "150.8");
}

// The per-step and the per-run view joined with the page's own numbers.
TEST(Answer, DefaultsLinkPerStepToPerRun) {
    const SentenceChoice s = sentenceFor(exactAnswer({4, 4}, {6, 4}));
    EXPECT_EQ(s.rateBoth, "5.14");
    EXPECT_EQ(s.stepsInRunBoth, "1,800");
    EXPECT_EQ(s.perRunBoth, "9.3");
    EXPECT_EQ(s.rateOne, "6.63");
    EXPECT_EQ(s.stepsInRunOne, "900");
    EXPECT_EQ(s.perRunOne, "6.0");
    ASSERT_NE(s.link, nullptr);
    for (const char* place : {"%1", "%2", "%3", "%4", "%5", "%6"})
        EXPECT_NE(std::string(s.link).find(place), std::string::npos) << place;
}

TEST(Answer, CountsWithSeparators) {
    const std::pair<long long, const char*> table[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {222926, "222,926"}, {1000000, "1,000,000"}, {-4321, "-4,321"}};
    for (const auto& [v, text] : table) EXPECT_EQ(withSeparators(v), text);
}

// Sets only the three figures these rows vary. All three are doubles, so arguments in the wrong
// order would still compile.
ExactFigures made(double perRun, double seconds, double steps) {
    ExactFigures f;
    f.meetingsPerRun = perRun;
    f.expectedSecondsToMeet = seconds;
    f.expectedStepsToMeet = steps;
    return f;
}

// The figures for searching together come first, then those for waiting. Both have the same type,
// so a swapped pair compiles and turns the row's meaning round.
struct MadeCase {
    const char* name;
    ExactFigures both, one;
    ClockCase clock;
    Side side;
    FasterPerStep fewerSteps;
    const char* says;  // in the clock's or the effort's sentence
};

// Several rows sit close to a tie. Pairs such as 5.004 and 5 meetings, 4.99 and 5, or 20.01 and
// 20.04 seconds read the same at one decimal and are expected to count as equal. In almost_never,
// 0 and 0.5 meetings override the shorter time for waiting, yet the fewer steps are still
// reported.
const MadeCase kMade[] = {
    {"together_on_both_counts", made(8, 20, 250), made(2, 90, 470), ClockCase::Both, Side::Date, FasterPerStep::Both,
     "the date's side"},
    {"waiting_on_both_counts", made(3, 40, 300), made(6, 20, 120), ClockCase::One, Side::Professor, FasterPerStep::One,
     "the professor's side"},
    {"tie", made(5.001, 25.02, 200), made(5, 24.98, 200), ClockCase::Even, Side::Neither, FasterPerStep::Equal,
     "both ways need about as many"},
    {"as_often_together_sooner", made(5.004, 20, 200), made(5, 30, 150), ClockCase::AsOftenBothSooner, Side::Date,
     FasterPerStep::One, "lean to the date's side"},
    {"as_often_waiting_sooner", made(4.99, 30, 300), made(5, 20, 100), ClockCase::AsOftenOneSooner, Side::Professor,
     FasterPerStep::One, "lean to the professor's side"},
    {"together_more_often_as_soon", made(7, 20.01, 200), made(5, 20.04, 100), ClockCase::BothMoreOftenNotSooner,
     Side::Neither, FasterPerStep::One, "takes neither side"},
    {"waiting_more_often_as_soon", made(5, 20, 200), made(7, 20.02, 100), ClockCase::OneMoreOftenNotSooner,
     Side::Neither, FasterPerStep::One, "takes neither side"},
    {"measures_part", made(7, 30, 300), made(5, 20, 100), ClockCase::MeasuresPart, Side::Neither, FasterPerStep::One,
     "but waiting meets first sooner"},
    {"measures_part_other_way", made(5, 20, 100), made(7, 30, 300), ClockCase::MeasuresPart, Side::Neither,
     FasterPerStep::Both, "but searching together meets first sooner"},
    {"almost_never", made(0, 500, 5000), made(0.5, 400, 2000), ClockCase::AlmostNever, Side::Neither,
     FasterPerStep::One, "almost never meet"},
};

class MadeFigures : public testing::TestWithParam<MadeCase> {};

TEST_P(MadeFigures, RuleSaysWhatTheFiguresSay) {
    const MadeCase& c = GetParam();
    // The points are the same for each row, so only the made figures can change the outcome.
    const SentenceChoice s = sentenceFor(Answer{{4, 4}, {6, 4}, c.both, c.one});
    EXPECT_EQ(s.clockCase, c.clock);
    EXPECT_EQ(s.side, c.side);
    EXPECT_EQ(s.fewerSteps, c.fewerSteps);
    // A row's phrase may stand in either sentence, so both are searched as one. The sentence about
    // the place is left out.
    const std::string said = std::string(s.clock) + " " + s.effort;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    // A side is named only where the clock takes one.
    EXPECT_EQ(said.find("the date's side") != std::string::npos, s.side == Side::Date) << said;
    // Comparing two truths checks both directions: the phrase must appear for this side and must
    // be absent otherwise. "Lean to the professor's side" counts as naming it.
    EXPECT_EQ(said.find("the professor's side") != std::string::npos, s.side == Side::Professor) << said;
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MadeFigures, testing::ValuesIn(kMade),
                         [](const testing::TestParamInfo<MadeCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace numora::engine
