// Rows kept between sessions, read back from text that may be damaged: every
// row that can be read is kept, and what was left out is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "stats/kept_rows.h"

namespace numora::stats {
namespace {

// Feeds readKeptRows whole, mistyped and cut texts and checks the rows it keeps together with its
// counts and flags. Each entry of kCases passes through one parameterised test that compares the
// whole result with the expected one. A separate test cuts one store at each length and works out
// from the text itself how many rows must survive. An empty cell, written null in the text, is the
// empty optional named here.
constexpr std::optional<int> none = std::nullopt;

struct Case {
    const char* name;
    std::string text;
    ClassRows rows;
    // Counts entries that are complete but are not valid rows. A row cut off by the end of the
    // text is not counted here; it shows as broken instead.
    int unreadable = 0;
    bool broken = false;
    // False for an empty text too, yet that one is not damaged, while a text that holds something
    // but no array is.
    bool found = true;
    // Kept as the text states it, even when wrong: 40 beside a single row stays 40, and the
    // mismatch alone makes the store damaged.
    std::optional<long long> statedCount = {};
    bool damaged = false;
    int overLimit = 0;
};

std::string manyRows(int n) {
    std::string s = "{\"rowCount\":" + std::to_string(n) + ",\"rows\":[";
    for (int i = 0; i < n; ++i) s += i ? ",[1,2]" : "[1,2]";
    return s + "]}";
}

const Case kCases[] = {
    {"nothing kept yet", "", {}, 0, false, false, {}, false},
    {"blanks only", " \n", {}, 0, false, false, {}, false},
    {"a whole store",
     R"({"rowCount":2,"rows":[[3,5],[null,0]],"savedCount":0,"saved":[]})",
     {{3, 5}, {none, 0}},
     0,
     false,
     true,
     2,
     false},
    {"an empty table", R"({"rows":[]})", {}, 0, false, true, {}, false},
    {"the lab's session, names in any order and a quote in the file name",
     R"({"dog":[6,4],"file":"a \"b\".csv","modified":true,"momo":[4,4],"rows":[[3,5],[7,null]]})",
     {{3, 5}, {7, none}}},
    {"blanks around everything, the largest count",
     "{ \"rows\" :\n [ [ 1 , null ] ,\r\n\t[ null , 32767 ] ] }",
     {{1, none}, {none, 32767}}},
    {"a name inside a string is not the array", R"({"file":"\"rows\":[[9,9]]","rows":[[1,2]]})", {{1, 2}}},
    {"one row out of range",
     R"({"rowCount":3,"rows":[[3,5],[40000,2],[7,8]]})",
     {{3, 5}, {7, 8}},
     1,
     false,
     true,
     3,
     true},
    {"mistyped entries, each left out alone",
     R"({"rows":[[3,"5"],[1,2],[-1,2],[3.5,1],[1,2,3],[1],true,{"a":1},[1e2,1],[null,4]]})",
     {{1, 2}, {none, 4}},
     8,
     false,
     true,
     {},
     true},
    {"cut inside a row", R"({"rowCount":3,"rows":[[3,5],[7,8],[9,)", {{3, 5}, {7, 8}}, 0, true, true, 3, true},
    {"cut inside a number", R"({"rows":[[3,5],[7,8)", {{3, 5}}, 0, true, true, {}, true},
    {"cut after the array", R"({"rowCount":2,"rows":[[3,5],[7,8]])", {{3, 5}, {7, 8}}, 0, true, true, 2, true},
    {"a count edited by hand", R"({"rowCount":40,"rows":[[3,5]]})", {{3, 5}}, 0, false, true, 40, true},
    {"not JSON before the array", R"({"momo":[4,4,,"rows":[[1,2]]})", {{1, 2}}, 0, true, true, {}, true},
    {"not JSON at all", "not a store", {}, 0, true, false, {}, true},
    {"no array of rows", R"({"saved":[[1,2]]})", {}, 0, false, false, {}, true},
    {"rows past the table's limit", manyRows(1002), ClassRows(1000, ClassRow{1, 2}), 0, false, true, 1002, true, 2},
};

// Names a case in gtest's output by its name, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeptRowsTest : public testing::TestWithParam<Case> {};

TEST_P(KeptRowsTest, KeepsEveryReadableRowAndCountsTheRest) {
    const Case& c = GetParam();
    const KeptRows k = readKeptRows(c.text, "rows", "rowCount");
    EXPECT_EQ(k.rows, c.rows);
    EXPECT_EQ(k.unreadable, c.unreadable);
    EXPECT_EQ(k.overLimit, c.overLimit);
    EXPECT_EQ(k.broken, c.broken);
    EXPECT_EQ(k.found, c.found);
    EXPECT_EQ(k.statedCount, c.statedCount);
    EXPECT_EQ(k.damaged(), c.damaged);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeptRowsTest, testing::ValuesIn(kCases), [](const auto& p) {
    std::string name;
    // gtest accepts only letters, digits and underscores in these names, and they must differ, so
    // two cases may not differ in punctuation alone. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char ch : std::string(p.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// A store cut at any byte keeps the rows written whole before the cut, in
// order, never a row it did not hold, and always says it was damaged.
TEST(KeptRows, AStoreCutAnywhereKeepsTheRowsBeforeTheCut) {
    const ClassRows written = {{3, 5}, {none, 0}, {12, none}, {32767, 1}};
    const std::string whole = R"({"rowCount":4,"rows":[[3,5],[null,0],[12,null],[32767,1]],"saved":[[3,5]]})";
    ASSERT_EQ(readKeptRows(whole, "rows", "rowCount").rows, written);
    // Starts at 1 because an empty text counts as undamaged, and stops short of the full length
    // because the whole store is undamaged too.
    for (std::size_t n = 1; n < whole.size(); ++n) {
        const std::string cut = whole.substr(0, n);
        const KeptRows k = readKeptRows(cut, "rows", "rowCount");
        SCOPED_TRACE(cut);
        EXPECT_TRUE(k.damaged());
        // Must stop the test here: std::equal below reads as many rows from written as k.rows
        // holds, and would run past its end.
        ASSERT_LE(k.rows.size(), written.size());
        EXPECT_TRUE(std::equal(k.rows.begin(), k.rows.end(), written.begin()));
        // Every row whose closing bracket made it into the text is kept.
        std::size_t closed = 0;
        // The 7 skips rows":[ so that counting starts inside the array. Stopping at four closed
        // rows leaves out the bracket that ends the array and those of "saved".
        for (std::size_t at = whole.find("rows\":[") + 7; at < n && closed < written.size(); ++at)
            if (whole[at] == ']') ++closed;
        EXPECT_EQ(k.rows.size(), closed);
    }
}

}  // namespace
}  // namespace numora::stats
