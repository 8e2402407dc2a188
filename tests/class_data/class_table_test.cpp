// The reading of a class's files, as every front-end reads them: the lab's
// own export, spreadsheets and forms in their shapes, and the files refused,
// each with the rows it yields or the reason and place of its refusal.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "class_data/class_runs.h"
#include "class_data/class_table.h"
#include "tests/support/json_cases.h"

namespace numora::engine {
namespace {

using E = ClassTableError;
using shared_cases::rowsOf;
constexpr std::optional<int> none = std::nullopt;

struct Case {
    const char* name;
    std::string text;
    std::optional<CountColumns> chosen;
    E error;
    ClassRows rows;
    int line = 0;
    std::string cell = {};
};

std::string manyRows(int n) {
    std::string s = "both,dog_only\n";
    for (int i = 0; i < n; ++i) s += "1,2\n";
    return s;
}

const Case kCases[] = {
    {"lab's export",
     formatClassTable({{3, 5}, {none, 0}, {32767, none}}),
     {},
     E::None,
     {{3, 5}, {none, 0}, {32767, none}}},
    {"old header, Windows line ends", "both,dog_only\r\n7,8\r\n\r\n", {}, E::None, {{7, 8}}},
    {"old header, old Mac line ends", "both,dog_only\r7,8\r9,\r", {}, E::None, {{7, 8}, {9, none}}},
    {"Japanese headers with a group column",
     "班,２人が動くとき,１人が動くとき\n1,7,5\n2,９,４\n3,,6\n",
     {},
     E::None,
     {{7, 5}, {9, 4}, {none, 6}}},
    {"headers in half-width, columns swapped", "1人が動くとき,メモ,2人が動くとき\n4,晴れ,10\n", {}, E::None, {{10, 4}}},
    {"Google Forms export",
     "タイムスタンプ,名前,２人が動くときのヌモラ回数,１人が動くときのヌモラ回数\n"
     "2026/12/01 10:00:00,山田,8,6\n\"2026/12/01 10:01:00\",\"佐藤, 花子\",\"１１\",\" ７ \"\n",
     {},
     E::None,
     {{8, 6}, {11, 7}}},
    {"tab-separated", "班\t２人が動くとき\t１人が動くとき\n1\t3\t4\n2\t\t5\n", {}, E::None, {{3, 4}, {none, 5}}},
    {"byte-order mark and ideographic spaces",
     "\xEF\xBB\xBF"
     "both,dog_only\n\xE3\x80\x80"
     "5\xE3\x80\x80,6\n",
     {},
     E::None,
     {{5, 6}}},
    {"quoted cell over two lines", "名前,２人,１人\n\"a,\nb\"\"c\",3,4\n5th,6,7\n", {}, E::None, {{3, 4}, {6, 7}}},
    {"rows with both counts empty are skipped", "both,dog_only\n,\n1,2\n , \n", {}, E::None, {{1, 2}}},
    {"a short row reads as empty cells", "班,２人,１人\n1,5\n", {}, E::None, {{5, none}}},
    {"exactly the row limit", manyRows(kMaxClassRows), {}, E::None, ClassRows(kMaxClassRows, ClassRow{1, 2})},
    {"chosen columns with names", "a,b,c\nx,1,2\n", CountColumns{2, 1, true}, E::None, {{2, 1}}},
    {"chosen columns without names", "1,2\n3,4\n", CountColumns{0, 1, false}, E::None, {{1, 2}, {3, 4}}},

    {"unnamed columns need a choice", "a,b\n1,2\n", {}, E::NeedsColumns, {}},
    {"a name twice needs a choice", "２人,２人が動くとき,１人\n1,2,3\n", {}, E::NeedsColumns, {}},
    {"headerless numbers need a choice", "1,2\n3,4\n", {}, E::NeedsColumns, {}},
    {"one column", "count\n3\n4\n", {}, E::OneColumn, {}},
    {"empty", "", {}, E::Empty, {}},
    {"blank lines only", "\xEF\xBB\xBF\n \r\n,\n", {}, E::Empty, {}},
    {"chosen column not in the file", "a,b\n1,2\n", CountColumns{0, 5, true}, E::BadColumn, {}},
    {"the same column twice", "a,b\n1,2\n", CountColumns{1, 1, true}, E::BadColumn, {}},
    {"unclosed quote", "both,dog_only\n1,2\n\"3,4\n5,6\n", {}, E::UnclosedQuote, {}, 3},
    {"blank inside a count", "both,dog_only\n1 2,3\n", {}, E::BadCell, {}, 2, "1 2"},
    {"tab inside a quoted count", "both,dog_only\n\"1\t2\",3\n", {}, E::BadCell, {}, 2, "1\t2"},
    {"a placeholder in a cell", "both,dog_only\n1,2\n%1,3\n", {}, E::BadCell, {}, 3, "%1"},
    {"negative", "both,dog_only\n-1,2\n", {}, E::BadCell, {}, 2, "-1"},
    {"over the count's limit", "both,dog_only\n32768,2\n", {}, E::BadCell, {}, 2, "32768"},
    {"decimal", "both,dog_only\n3.5,2\n", {}, E::BadCell, {}, 2, "3.5"},
    {"words", "both,dog_only\n多い,2\n", {}, E::BadCell, {}, 2, "多い"},
    {"line counted after a quoted line break", "名前,２人,１人\n\"a\nb\",x,4\n", {}, E::BadCell, {}, 2, "x"},
    {"one row over the limit", manyRows(kMaxClassRows + 1), {}, E::TooManyRows, {}},
    {"too large", std::string(kMaxClassFileBytes + 1, ','), {}, E::TooLarge, {}},
};

class ClassTables : public testing::TestWithParam<Case> {};

TEST_P(ClassTables, YieldTheirRowsOrTheirReason) {
    const Case& c = GetParam();
    const ClassTable t = readClassTable(c.text, c.chosen);
    EXPECT_EQ(t.error, c.error);
    EXPECT_EQ(t.rows, c.rows);
    if (c.error == E::BadCell || c.error == E::UnclosedQuote) {
        EXPECT_EQ(t.line, c.line);
    }
    if (c.error == E::BadCell) {
        EXPECT_EQ(t.cell, c.cell);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ClassTables, testing::ValuesIn(kCases), [](const auto& test_info) {
    std::string name;
    for (const char ch : std::string(test_info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// What the column chooser is shown: the first rows, cut short, and the width.
TEST(ClassTablePreview, ShowsTheFirstRowsOfAnUnnamedTable) {
    std::string text = "名前,a,b\n";
    for (int i = 0; i < 20; ++i)
        text += "とても長い名前とても長い名前とても長い名前," + std::to_string(i) + ",1,extra\n";
    const ClassTable t = readClassTable(text);
    ASSERT_EQ(t.error, E::NeedsColumns);
    EXPECT_EQ(t.columnCount, 4);
    ASSERT_EQ(t.preview.size(), 8u);
    EXPECT_EQ(t.preview[0], (std::vector<std::string>{"名前", "a", "b"}));
    EXPECT_LE(t.preview[1][0].size(), 40u + 3u);  // cut before a whole character, with an ellipsis
    EXPECT_EQ(t.preview[1][0].substr(t.preview[1][0].size() - 3), "…");
    EXPECT_EQ(t.preview[2][1], "1");
}

// The columns the chooser offers first: the two right-most, and a header
// when the first row holds a cell that is not a count.
TEST(ClassTablePreview, OffersTheRightMostColumnsAndSeesNames) {
    struct Likely {
        const char* text;
        int both, one;
        bool header;
    };
    for (const Likely& c : {
             Likely{"a,b\n1,2\n", 0, 1, true}, Likely{"1,2\n3,4\n", 0, 1, false},
             Likely{"１,２\n3,4\n", 0, 1, false},             // full-width digits are counts, not names
             Likely{"time,name,x,y\n1,n,5,6\n", 2, 3, true},  // a form: its answers on the right
             Likely{",7,\n1,2,3,4\n", 2, 3, false},           // the widest row counts; empty cells are no names
         }) {
        const ClassTable t = readClassTable(c.text);
        ASSERT_EQ(t.error, E::NeedsColumns) << c.text;
        const CountColumns likely = likelyCountColumns(t);
        EXPECT_EQ(likely.both, c.both) << c.text;
        EXPECT_EQ(likely.one, c.one) << c.text;
        EXPECT_EQ(likely.header, c.header) << c.text;
        // What is offered reads the file.
        EXPECT_EQ(readClassTable(c.text, likely).error, E::None) << c.text;
    }
}

// A file of a million empty cells in a row: the chooser gets the columns it
// can offer, not the million.
TEST(ClassTablePreview, OffersAtMostTheChoosableColumns) {
    const std::string text = "a" + std::string(500000, ',') + "\n1,2\n";
    const ClassTable t = readClassTable(text);
    ASSERT_EQ(t.error, E::NeedsColumns);
    EXPECT_EQ(t.columnCount, 500001);
    EXPECT_EQ(choosableColumns(t), kMaxChoosableColumns);
    for (const auto& row : t.preview) EXPECT_LE(row.size(), static_cast<std::size_t>(kMaxChoosableColumns));
    // The columns offered first are those that hold counts, among those offered.
    const CountColumns likely = likelyCountColumns(t);
    EXPECT_EQ(likely.both, 0);
    EXPECT_EQ(likely.one, 1);
    const ClassTable empty = readClassTable("a" + std::string(500000, ',') + "\n,\n");
    EXPECT_EQ(likelyCountColumns(empty).both, kMaxChoosableColumns - 2);
    EXPECT_EQ(likelyCountColumns(empty).one, kMaxChoosableColumns - 1);
    EXPECT_EQ(choosableColumns(readClassTable("a,b\n1,2\n")), 2);
}

TEST(ClassTableFormat, WritesJapaneseHeadersWithAByteOrderMark) {
    const std::string text = formatClassTable({{3, none}});
    EXPECT_EQ(text,
              "\xEF\xBB\xBF"
              "２人が動くとき,１人が動くとき\r\n3,\r\n");
}

TEST(CountCells, ReadEitherWidthOfDigitsAndNothingElse) {
    const struct {
        const char* cell;
        CellValue::Kind kind;
        int count;
    } cells[] = {
        {"", CellValue::Kind::Empty, 0},
        {"  ", CellValue::Kind::Empty, 0},
        {"０", CellValue::Kind::Count, 0},
        {"１２", CellValue::Kind::Count, 12},
        {"1２", CellValue::Kind::Count, 12},
        {" 007 ", CellValue::Kind::Count, 7},
        {"32767", CellValue::Kind::Count, 32767},
        {"99999999999999999999", CellValue::Kind::Refused, 0},
        {"1 2", CellValue::Kind::Refused, 0},
        {"+3", CellValue::Kind::Refused, 0},
        {"３回", CellValue::Kind::Refused, 0},
        {"\xEF\xBC", CellValue::Kind::Refused, 0},  // a cut full-width character
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.cell);
        const CellValue v = readCountCell(c.cell);
        EXPECT_EQ(v.kind, c.kind);
        if (c.kind == CellValue::Kind::Count) {
            EXPECT_EQ(v.count, c.count);
        }
    }
}

// Cells copied from a spreadsheet into the typed table, as both the lab and
// the answer page paste them: from the cell the cursor is in, rightwards and
// down, all or nothing.
TEST(ClassPaste, FillsFromTheCursorRightwardsAndDownOrChangesNothing) {
    using O = PastedRows::Outcome;
    const ClassRows two = {{1, 2}, {3, 4}};
    struct Paste {
        const char* name;
        int top, left;
        std::string text;
        O outcome;
        ClassRows rows;
        std::string cell = {};
    } pastes[] = {
        {"two rows from the first cell", 0, 0, "7\t8\n9\t10\n", O::Pasted, {{7, 8}, {9, 10}}},
        {"rows added below", 1, 0, "5\t6\r\n7\t8\r\n", O::Pasted, {{1, 2}, {5, 6}, {7, 8}}},
        {"after the last row", 2, 0, "5\t6", O::Pasted, {{1, 2}, {3, 4}, {5, 6}}},
        {"old Mac line ends", 0, 0, "5\t6\r7\t8\r", O::Pasted, {{5, 6}, {7, 8}}},
        {"from the second cell, cells beyond the table ask", 0, 1, "5\t6\t7\n8\n", O::NeedsColumns, {}},
        {"a short line leaves the other cell", 0, 0, "5\n", O::Pasted, {{5, 2}, {3, 4}}},
        {"empty cells empty their cells", 0, 0, "\t6\n\n", O::Pasted, {{none, 6}, {3, 4}}},
        {"full-width digits and blanks", 0, 0, "\u3000１２\t 3 ", O::Pasted, {{12, 3}, {3, 4}}},
        {"a word refuses the whole paste", 0, 0, "5\t6\n 多い \t7", O::BadCell, {}, "多い"},
        {"a count too large", 1, 1, "32768", O::BadCell, {}, "32768"},
        {"past the table's last row", 1, 0, std::string(kMaxClassRows, '\n') + "1", O::TooManyRows, {}},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.name);
        const PastedRows got = pasteIntoClassRows(two, p.top, p.left, p.text);
        EXPECT_EQ(got.outcome, p.outcome);
        EXPECT_EQ(got.rows, p.rows);
        EXPECT_EQ(got.cell, p.cell);
    }
    // A paste at the end of a full table's last row fills it; one more line does not fit.
    const ClassRows full(static_cast<std::size_t>(kMaxClassRows - 1));
    const PastedRows last = pasteIntoClassRows(full, kMaxClassRows - 1, 0, "4\t5\n");
    ASSERT_EQ(last.outcome, O::Pasted);
    ASSERT_EQ(last.rows.size(), static_cast<std::size_t>(kMaxClassRows));
    EXPECT_EQ(last.rows.back(), (ClassRow{4, 5}));
    EXPECT_EQ(pasteIntoClassRows(full, kMaxClassRows - 1, 0, "4\t5\n6\t7").outcome, O::TooManyRows);
}

// The shared table of class inputs (tests/data/class_inputs.json), which the
// answer page's engine in WebAssembly reads too: files and pastes, each to its
// rows, the chooser's first columns and sentence, or its refusal.
std::optional<CountColumns> columnsOf(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    return CountColumns{v["both"].toInt(), v["one"].toInt(), v["header"].toBool()};
}

TEST(SharedClassInputs, FilesAndPastesYieldTheirRowsTheChooserOrTheirReason) {
    const QJsonArray cases = shared_cases::casesIn(QStringLiteral(NUMORA_CLASS_INPUTS));
    ASSERT_GT(cases.size(), 20);
    for (const QJsonValue& c : cases) {
        SCOPED_TRACE(c["name"].toString().toStdString());
        const QJsonValue expect = c["expect"];
        const std::optional<CountColumns> chosen = columnsOf(c["chosen"]);
        ClassTable table;
        if (c["file"].isString()) {
            table = readClassTable(c["file"].toString().toStdString(), chosen);
            EXPECT_EQ(errorName(table.error), expect["error"].toString().toStdString());
            EXPECT_EQ(table.rows, rowsOf(expect["rows"]));
            if (expect["cell"].isString()) {
                EXPECT_EQ(table.cell, expect["cell"].toString().toStdString());
            }
            // The class runs' reader is the same reader: the same refusal, or
            // the rows' counts as runs (each run's mode and count).
            const ReadRuns runs = readClassRuns(c["file"].toString().toStdString(), chosen);
            EXPECT_EQ(errorName(runs.error), errorName(table.error));
            ClassRows counts;
            for (const ClassRun& r : runs.runs) counts.push_back(rowsOfRuns({r}).front());
            EXPECT_EQ(counts, rowsOfRuns(runsOfRows(table.rows)));
        } else {
            const QJsonValue paste = c["paste"];
            const PastedRows p = pasteIntoClassRows(rowsOf(paste["rows"]), paste["top"].toInt(), paste["left"].toInt(),
                                                    c["text"].toString().toStdString(), chosen);
            EXPECT_EQ(outcomeName(p.outcome), expect["outcome"].toString().toStdString());
            EXPECT_EQ(p.rows, rowsOf(expect["rows"]));
            if (expect["cell"].isString()) {
                EXPECT_EQ(p.cell, expect["cell"].toString().toStdString());
            }
            if (expect["line"].isDouble()) {
                EXPECT_EQ(p.line, expect["line"].toInt());
            }
            table = p.table;
        }
        if (expect["naming"].isString()) {
            EXPECT_EQ(namingName(table.naming), expect["naming"].toString().toStdString());
            EXPECT_EQ(likelyCountColumns(table), columnsOf(expect["likely"]));
            EXPECT_GT(table.preview.size(), 0u);
        }
    }
}

// The bytes of a file before they are decoded: a workbook is told apart, and
// so is anything with a NUL that is not UTF-16.
TEST(ClassFileKinds, TellWorkbooksAndBinariesFromText) {
    const struct {
        std::string bytes;
        ClassFileKind kind;
    } files[] = {
        {"both,dog_only\n1,2\n", ClassFileKind::Text},
        {"", ClassFileKind::Text},
        {std::string("\xFF\xFE"
                     "b\0o\0",
                     6),
         ClassFileKind::Text},
        {std::string("\xFE\xFF\0b\0o", 6), ClassFileKind::Text},
        {std::string("PK\x03\x04\x14\0\x06\0", 8), ClassFileKind::Workbook},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", ClassFileKind::Workbook},
        {std::string("\x89PNG\r\n\x1A\n\0\0", 10), ClassFileKind::Binary},
        {std::string("1,2\n\0", 5), ClassFileKind::Binary},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.bytes);
        EXPECT_EQ(classFileKind(f.bytes), f.kind);
    }
}

// A refused cell as a message quotes it: short, and nothing in it hidden or
// taken for a line end.
TEST(ShownCells, AreShortAndShowControlCharacters) {
    const struct {
        std::string cell;
        std::string shown;
    } cells[] = {
        {"多い", "多い"},
        {std::string("a\0b", 3),
         "a\xE2\x90\x80"
         "b"},
        {"1\t2",
         "1\xE2\x90\x89"
         "2"},
        {"x\r\ny\x7F", "x\xE2\x90\x8D\xE2\x90\x8Ay\xE2\x90\xA1"},
        {"<b>太</b>", "<b>太</b>"},
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(40, 'a') + "…"},
        {std::string(200000, 'z'), std::string(40, 'z') + "…"},
        {"\xE3\x81\x82\xE3\x81", "\xE3\x81\x82\xEF\xBF\xBD\xEF\xBF\xBD"},  // a cut character
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownCell(c.cell), c.shown);
    }
    // Forty characters, not forty bytes.
    std::string kana;
    for (int i = 0; i < 45; ++i) kana += "あ";
    EXPECT_EQ(shownCell(kana), kana.substr(0, 40 * 3) + "…");
}

}  // namespace
}  // namespace numora::engine
