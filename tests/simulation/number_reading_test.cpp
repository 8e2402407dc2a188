// Reading a typed answer: the value, and whether it is accepted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "simulation/number_reading.h"

namespace numora {
namespace {

// Feeds typed text to readNumber, checked against the value column, and to acceptAnswer, checked
// against the stored column, where nothing means refused. By the table, blanks are dropped,
// reading stops at the first character that cannot continue the number, and text without a number
// reads as 0. The range 0 to 10 is applied to the unrounded value: 10.4 and -0.4 are refused
// although both would round into it. An accepted value is then rounded half to even, which the
// last test checks directly through roundHalfEven.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct AnswerCase {
    std::string text;
    double value;                        // what the reading rule gives
    std::optional<std::int16_t> stored;  // nothing: refused
};

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, ReadAndValidate) {
    const AnswerCase& c = GetParam();
    // Empty text goes to acceptAnswer alone, so the 0 in its row is compared with nothing. Text of
    // blanks does reach readNumber and must give 0.
    if (!c.text.empty()) {
        const double v = readNumber(c.text);
        // A zero mantissa with a huge exponent, as in "0e99999999", would give NaN if computed as
        // 0 times infinity.
        EXPECT_FALSE(std::isnan(v));
        // Infinity is compared exactly because EXPECT_DOUBLE_EQ allows 4 units in the last place
        // and would take the largest finite double for it.
        if (std::isinf(c.value)) EXPECT_EQ(v, c.value);
        else EXPECT_DOUBLE_EQ(v, c.value);
    }
    EXPECT_EQ(acceptAnswer(c.text), c.stored);
}

// This is 10 to the 400th, above the largest double of about 1.8e308, so the reading is infinite.
const std::string kLongDigits = "1" + std::string(400, '0');
// This is 10 to the -401st, below the smallest positive double, so it reads as 0 and is accepted.
const std::string kLongZeros = "0." + std::string(400, '0') + "1";
// 300 hexadecimal digits make nearly 2 to the 1200th, past the double limit of 2 to the 1024th.
const std::string kLongHex = "&H" + std::string(300, 'F');

INSTANTIATE_TEST_SUITE_P(
    Table, Answers,
    testing::Values(
        // The answers a class is told about.
        AnswerCase{"4", 4, 4}, AnswerCase{"6", 6, 6}, AnswerCase{"0", 0, 0}, AnswerCase{"10", 10, 10},
        AnswerCase{"", 0, std::nullopt}, AnswerCase{"abc", 0, 0}, AnswerCase{"   ", 0, 0}, AnswerCase{"3abc", 3, 3},
        AnswerCase{"1 0", 10, 10}, AnswerCase{"2.5", 2.5, 2}, AnswerCase{"3.5", 3.5, 4}, AnswerCase{"9.5", 9.5, 10},
        AnswerCase{"10.4", 10.4, std::nullopt}, AnswerCase{"-1", -1, std::nullopt},
        AnswerCase{"-0.4", -0.4, std::nullopt}, AnswerCase{"11", 11, std::nullopt},
        // Signs, periods and exponents.
        AnswerCase{"+7", 7, 7}, AnswerCase{"-0", 0, 0}, AnswerCase{"-", 0, 0}, AnswerCase{".5", 0.5, 0},
        AnswerCase{"1.5", 1.5, 2}, AnswerCase{"4.5", 4.5, 4}, AnswerCase{"0.5000001", 0.5000001, 1},
        AnswerCase{"10.5", 10.5, std::nullopt}, AnswerCase{"1.2.3", 1.2, 1}, AnswerCase{"3-4", 3, 3},
        AnswerCase{"1E1", 10, 10}, AnswerCase{"1d1", 10, 10}, AnswerCase{"5e-1", 0.5, 0},
        AnswerCase{"1e2", 100, std::nullopt}, AnswerCase{"2e", 2, 2}, AnswerCase{"2e+", 2, 2},
        AnswerCase{"2 e 0", 2, 2}, AnswerCase{"- 5", -5, std::nullopt}, AnswerCase{"1,5", 1, 1},
        // Hexadecimal and octal.
        AnswerCase{"&HA", 10, 10}, AnswerCase{"&hb", 11, std::nullopt}, AnswerCase{"&O12", 10, 10},
        AnswerCase{"&o9", 0, 0}, AnswerCase{"&", 0, 0}, AnswerCase{"&H", 0, 0}, AnswerCase{"&X5", 0, 0},
        AnswerCase{"& H 8", 8, 8},
        // Blanks, tabs and line feeds vanish; other control characters stop the reading.
        AnswerCase{"\t4\n", 4, 4}, AnswerCase{"\r5", 0, 0},
        AnswerCase{std::string("7\0"
                               "9",
                               3),
                   7, 7},
        AnswerCase{"\x01", 0, 0},
        // Full-width forms read as their ASCII twins.
        AnswerCase{"５", 5, 5}, AnswerCase{"１０", 10, 10}, AnswerCase{"　３", 3, 3}, AnswerCase{"２．５", 2.5, 2},
        AnswerCase{"－１", -1, std::nullopt}, AnswerCase{"１１", 11, std::nullopt}, AnswerCase{"三", 0, 0},
        AnswerCase{"\xEF\xBC", 0, 0}, AnswerCase{"\xff\xfe", 0, 0},
        // Beyond the range of a double: infinitely large, or zero.
        AnswerCase{"1e400", kInf, std::nullopt}, AnswerCase{"-1e400", -kInf, std::nullopt}, AnswerCase{"1e-400", 0, 0},
        AnswerCase{kLongDigits, kInf, std::nullopt}, AnswerCase{kLongZeros, 0, 0},
        AnswerCase{"1e99999999999999999999999999", kInf, std::nullopt},
        AnswerCase{"1e-99999999999999999999999999", 0, 0}, AnswerCase{"0e99999999", 0, 0},
        AnswerCase{kLongHex, kInf, std::nullopt}));

TEST(Answers, VeryLongTextIsReadQuickly) {
    // A pasted megabyte of digits must not stall the window.
    const std::string huge(1 << 20, '7');
    EXPECT_EQ(acceptAnswer(huge), std::nullopt);
    EXPECT_EQ(acceptAnswer(std::string(1 << 20, ' ') + "3"), std::optional<std::int16_t>(3));
}

struct RoundCase {
    double v;
    std::int16_t rounded;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor
    // would give 1, because the sum itself rounds up to 1.0.
    for (const RoundCase c : {RoundCase{0.0, 0},
                              {0.5, 0},
                              {1.5, 2},
                              {2.5, 2},
                              {3.5, 4},
                              {9.5, 10},
                              {2.4999999, 2},
                              {2.5000001, 3},
                              {7.5, 8},
                              {8.5, 8},
                              {10.0, 10},
                              {0.49999999999999994, 0}}) {
        EXPECT_EQ(roundHalfEven(c.v), c.rounded) << c.v;
    }
}

}  // namespace
}  // namespace numora
