// Rows kept between sessions, read back from text that may be damaged: the
// shared table of kept texts (tests/data/kept_rows.json), which the answer
// page's engine in WebAssembly reads too, each to the rows kept and what was
// lost; a text cut at every byte; the starting points kept beside the rows;
// and whether replacing rows loses typed counts.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <string>

#include "class_data/kept_rows.h"
#include "tests/support/json_cases.h"

namespace numora::engine {
namespace {

using shared_cases::rowsOf;

constexpr std::optional<int> none = std::nullopt;

// A string, or a list of strings and {repeat, times}.
std::string textOf(const QJsonValue& v) {
    if (v.isString()) return v.toString().toStdString();
    std::string text;
    for (const QJsonValue& part : v.toArray()) {
        if (part.isString()) {
            text += part.toString().toStdString();
            continue;
        }
        const std::string repeat = part["repeat"].toString().toStdString();
        for (int i = 0; i < part["times"].toInt(); ++i) text += repeat;
    }
    return text;
}

std::vector<int> intsOf(const QJsonValue& v) {
    std::vector<int> out;
    for (const QJsonValue& i : v.toArray()) out.push_back(i.toInt());
    return out;
}

TEST(KeptRows, EveryReadableRowIsKeptAndTheRestCounted) {
    const QJsonArray cases = shared_cases::casesIn(QStringLiteral(NUMORA_KEPT_ROWS));
    ASSERT_GT(cases.size(), 30);
    for (const QJsonValue& c : cases) {
        SCOPED_TRACE(c["name"].toString().toStdString());
        const std::string under = c["under"].isString() ? c["under"].toString().toStdString() : "rows";
        const KeptRows k = readKeptRows(textOf(c["text"]), under, under == "rows" ? "rowCount" : "savedCount");
        const QJsonValue e = c["expect"];
        EXPECT_EQ(k.rows, rowsOf(e["rows"]));
        EXPECT_EQ(k.found, e["found"].toBool(true));
        EXPECT_EQ(k.cut, e["cut"].toBool());
        EXPECT_EQ(k.broken, e["broken"].toBool());
        EXPECT_EQ(k.blank, e["blank"].toBool());
        EXPECT_EQ(k.unreadable, e["unreadable"].toInt());
        EXPECT_EQ(k.unreadableAt, intsOf(e["unreadableAt"]));
        EXPECT_EQ(k.overLimit, e["overLimit"].toInt());
        EXPECT_EQ(k.statedCount,
                  e["statedCount"].isDouble() ? std::optional<long long>(e["statedCount"].toInteger()) : std::nullopt);
        EXPECT_EQ(k.damaged(), e["damaged"].toBool());
    }
}

// A store cut at any byte keeps the rows written whole before the cut, in
// order, never a row it did not hold, and always says it was damaged.
TEST(KeptRows, AStoreCutAnywhereKeepsTheRowsBeforeTheCut) {
    const ClassRows written = {{3, 5}, {none, 0}, {12, none}, {32767, 1}};
    const std::string whole = R"({"rowCount":4,"rows":[[3,5],[null,0],[12,null],[32767,1]],"saved":[[3,5]]})";
    ASSERT_EQ(readKeptRows(whole, "rows", "rowCount").rows, written);
    for (std::size_t n = 1; n < whole.size(); ++n) {
        const std::string cut = whole.substr(0, n);
        const KeptRows k = readKeptRows(cut, "rows", "rowCount");
        SCOPED_TRACE(cut);
        EXPECT_TRUE(k.damaged());
        EXPECT_TRUE(k.broken);
        ASSERT_LE(k.rows.size(), written.size());
        EXPECT_TRUE(std::equal(k.rows.begin(), k.rows.end(), written.begin()));
        // Every row whose closing bracket made it into the text is kept.
        std::size_t closed = 0;
        for (std::size_t at = whole.find("rows\":[") + 7; at < n && closed < written.size(); ++at)
            if (whole[at] == ']') ++closed;
        EXPECT_EQ(k.rows.size(), closed);
        // A count cut short is no count.
        EXPECT_TRUE(!k.statedCount || *k.statedCount == 4);
    }
}

TEST(KeptRows, Pairs) {
    const std::string text = R"({"dog":[6,-4],"momo":[ 4 , 4 ],"bad":[1,"2"],"short":[1],"big":[1,99999999999]})";
    EXPECT_EQ(readKeptPair(text, "dog"), (std::pair{6, -4}));
    EXPECT_EQ(readKeptPair(text, "momo"), (std::pair{4, 4}));
    for (const char* key : {"bad", "short", "big", "missing"}) EXPECT_EQ(readKeptPair(text, key), std::nullopt) << key;
    // Before a cut, pairs are still read; after damage, none is.
    EXPECT_EQ(readKeptPair(R"({"dog":[2,3],"rows":[[1,)", "dog"), (std::pair{2, 3}));
    EXPECT_EQ(readKeptPair(R"({"rows":[[1,],"dog":[2,3]})", "dog"), std::nullopt);
}

TEST(KeptRows, UnsavedCounts) {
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
}  // namespace numora::engine
