// The kept rows read back, whole and damaged: cut short anywhere, a row
// edited by hand, a value out of range, more rows than a table holds, spoilt
// text around the rows. Each case gives the rows kept and what was lost.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "stats/class_store.h"

namespace numora::stats {
namespace {

// Checks how class rows are recovered from stored JSON text, damaged text above all. Builders make
// a session and the rows it should yield, and a table of texts runs through one parameterised test
// that compares the rows kept and the losses reported. Separate tests cover choosing an array by
// key, the stricter check for a complete text, reading a pair, and comparing current rows with
// saved ones.
constexpr std::optional<int> none = std::nullopt;

// n stored rows [i % 50, 7], comma-separated.
std::string rowsText(int n) {
    std::string rows;
    // The comma goes in front of each row but the first, so none trails. For n = 3 this gives
    // [0,7],[1,7],[2,7].
    for (int i = 0; i < n; ++i) rows += (i ? "," : "") + ("[" + std::to_string(i % 50) + ",7]");
    return rows;
}

// A kept session as the lab writes it: its keys in order, n rows.
std::string session(int n) {
    // The rows come last, so the text ends in ]]} and the cuts in the table, counted from the end,
    // land in the last row or its closing brackets.
    return R"({"dog":[6,4],"file":"/tmp/a.csv","modified":true,"momo":[4,4],"rows":[)" + rowsText(n) + "]}";
}

ClassRows firstRows(int n) {
    ClassRows out;
    // Must use the same formula as rowsText, or intact rows would compare as different.
    for (int i = 0; i < n; ++i) out.push_back({i % 50, 7});
    return out;
}

// The defaults describe rows that were found with nothing lost, so a table entry states just its
// damage. refusedAt counts from 1 among the stored rows, not the kept ones.
struct Case {
    const char* name;
    std::string text;
    ClassRows rows;
    bool found = true;
    bool cut = false;
    int refused = 0;
    std::vector<int> refusedAt = {};
    int beyondLimit = 0;
};

// Two kinds of damage are told apart. A well-formed value that is not an acceptable pair is
// refused by position and reading goes on; broken syntax inside the array ends the reading, sets
// cut and keeps the rows before it. session(1000) ends in [49,7]]}: one byte less still leaves the
// array closed, two leave it open, and four leave [49, so 999 rows remain.
const Case kCases[] = {
    {"whole", session(3), firstRows(3)},
    {"empty rows and nulls", R"({"rows":[[null,4],[5,null],[null,null]]})", {{none, 4}, {5, none}, {none, none}}},
    {"no rows", R"({"rows":[]})", {}},
    {"blanks and a byte-order mark", "\xEF\xBB\xBF { \"rows\" : [ [ 1 , 2 ] ,\n [3,4] ] }", {{1, 2}, {3, 4}}},
    {"the last byte cut", session(1000).substr(0, session(1000).size() - 1), firstRows(1000)},
    {"cut inside the closing bracket", session(1000).substr(0, session(1000).size() - 2), firstRows(1000), true, true},
    {"cut inside the last row", session(1000).substr(0, session(1000).size() - 4), firstRows(999), true, true},
    {"cut after a comma", R"({"rows":[[1,2],[3,4],)", {{1, 2}, {3, 4}}, true, true},
    {"cut in the middle of a row", R"({"rows":[)" + rowsText(500) + ",[12", firstRows(500), true, true},
    {"cut before the rows", R"({"dog":[6,4],"file":"/tm)", {}, false},
    {"more rows than a table holds", session(5000), firstRows(kMaxClassRows), true, false, 0, {}, 4000},
    {"out of range, negative, too many digits",
     R"({"rows":[[1,2],[40000,3],[-1,4],[5,99999999999999999999],[6,7]]})",
     {{1, 2}, {6, 7}},
     true,
     false,
     3,
     {2, 3, 4}},
    {"edited by hand: a string, a fraction, an exponent",
     R"({"rows":[["8",3],[8.5,3],[1e2,3],[true,1],[9,9]]})",
     {{9, 9}},
     true,
     false,
     4,
     {1, 2, 3, 4}},
    {"not pairs", R"({"rows":[[1],[1,2,3],{"a":1},7,[],[2,2]]})", {{2, 2}}, true, false, 5, {1, 2, 3, 4, 5}},
    {"a spoilt row ends the reading", R"({"rows":[[1,2],[3,x],[5,6]]})", {{1, 2}}, true, true},
    {"a row without its comma", R"({"rows":[[1,2] [3,4]]})", {{1, 2}}, true, true},
    {"other keys of any shape first", R"({"a":{"b":[1,{"c":"]\"["}]},"n":-1.5e3,"rows":[[1,1]]})", {{1, 1}}},
    {"rows is not an array", R"({"rows":"[[1,2]]"})", {}, false},
    {"not an object", R"([[1,2]])", {}, false},
    {"nothing", "", {}, false},
    {"a million brackets", R"({"x":)" + std::string(1'000'000, '[') + R"(,"rows":[[1,2]]})", {}, false},
};

class Stored : public ::testing::TestWithParam<Case> {};

TEST_P(Stored, KeepsEveryRowThatCanBeRead) {
    const Case& c = GetParam();
    const StoredRows s = readStoredRows(c.text, "rows");
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.found, c.found);
    EXPECT_EQ(s.cut, c.cut);
    EXPECT_EQ(s.refused, c.refused);
    EXPECT_EQ(s.refusedAt, c.refusedAt);
    EXPECT_EQ(s.beyondLimit, c.beyondLimit);
    EXPECT_EQ(s.whole(), c.found && !c.cut && c.refused == 0 && c.beyondLimit == 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, Stored, ::testing::ValuesIn(kCases), [](const auto& test_info) {
    std::string name;
    // Test names may hold only letters, digits and underscores. The cast is needed because isalnum
    // is undefined for a negative char other than EOF.
    for (const char ch : std::string(test_info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(Stored, RowsUnderTheirOwnKey) {
    const std::string text = R"({"rows":[[1,2]],"saved":[[3,4],[5,6]]})";
    EXPECT_EQ(readStoredRows(text, "saved").rows, (ClassRows{{3, 4}, {5, 6}}));
    EXPECT_EQ(readStoredRows(text, "rows").rows, (ClassRows{{1, 2}}));
    EXPECT_FALSE(readStoredRows(text, "other").found);
}

// Stricter than whole() on the rows: the outer object must close too, and here a final newline may
// follow but not another brace or letter. A session without its last byte fails here, although its
// rows still read as whole.
TEST(Stored, WholeTextsOnly) {
    const struct {
        std::string text;
        bool whole;
    } cases[] = {
        {session(3), true},
        {"\xEF\xBB\xBF" + session(3) + "\n", true},
        {session(3).substr(0, session(3).size() - 1), false},
        {session(3) + "}", false},
        {session(3) + "x", false},
        {R"({"rows":[[1,2]],"file":"a\"b"})", true},
        {R"({"rows":[[1,2]],"file":"a)", false},
        {"[]", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWholeStoredText(c.text), c.whole) << c.text;
}

// A pair is read entirely or not at all. Unlike a row's counts it may be negative, as -4 shows,
// while 99999999999 is too large for a 32-bit int.
TEST(Stored, Pairs) {
    const std::string text = R"({"dog":[6,-4],"momo":[ 4 , 4 ],"bad":[1,"2"],"short":[1],"big":[1,99999999999]})";
    EXPECT_EQ(readStoredPair(text, "dog"), (std::pair{6, -4}));
    EXPECT_EQ(readStoredPair(text, "momo"), (std::pair{4, 4}));
    for (const char* key : {"bad", "short", "big", "missing"})
        EXPECT_EQ(readStoredPair(text, key), std::nullopt) << key;
    // Before a cut, pairs are still read.
    EXPECT_EQ(readStoredPair(R"({"dog":[2,3],"rows":[[1,)", "dog"), (std::pair{2, 3}));
}

// Empty rows are ignored and order matters, so the same two rows swapped count as unsaved. With no
// rows left the answer is false, whatever was saved.
TEST(Stored, UnsavedCounts) {
    const struct {
        ClassRows rows, saved;
        bool unsaved;
    } cases[] = {
        {{}, {}, false},
        {{{none, none}}, {}, false},  // an empty row holds nothing
        {{{1, 2}}, {{1, 2}}, false},
        {{{1, 2}, {none, none}}, {{1, 2}}, false},
        {{{1, 2}}, {}, true},
        {{{1, 2}}, {{1, 3}}, true},
        {{{1, 2}}, {{1, 2}, {3, 4}}, true},  // a row removed, counts left
        {{}, {{1, 2}}, false},               // nothing left to lose
        {{{2, 1}, {1, 2}}, {{1, 2}, {2, 1}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(hasUnsavedCounts(c.rows, c.saved), c.unsaved);
}

}  // namespace
}  // namespace numora::stats
