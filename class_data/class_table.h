// A class's own results as a table of text: the lab's export, a sheet saved by
// a spreadsheet (comma- or tab-separated, quoted cells, any line ends), or a
// form's answers with more columns than the two counts. The same rules for
// every front-end: text in, rows or the reason for a refusal out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/state.h"

namespace numora::engine {

// One group's pair of runs: the meetings with both moving and with only the
// dog searching; either may be missing.
struct ClassRow {
    std::optional<int> both;
    std::optional<int> one;
    friend bool operator==(const ClassRow&, const ClassRow&) = default;
};
using ClassRows = std::vector<ClassRow>;

// The same limits for a table typed in, saved and read back.
inline constexpr int kMaxClassRows = 1000;
inline constexpr int kMaxClassCount = 32767;  // the main window's count stops there
inline constexpr std::size_t kMaxClassFileBytes = 1 << 20;
// The columns a chooser offers, from the left: no sheet a class fills in is
// wider, and a file of a million empty cells would only freeze the chooser.
inline constexpr int kMaxChoosableColumns = 100;

// The headers the lab writes.
inline constexpr std::string_view kBothHeader = kBothMoveName;
inline constexpr std::string_view kOneHeader = kOneMovesName;

// The value of one typed or read cell (UTF-8): blanks (also ideographic) at
// either end are dropped, full-width digits read as digits; then only digits,
// 0 to 32767. Nothing for an empty cell; Refused for anything else ("1 2",
// "-3", "3.5", "多い").
struct CellValue {
    enum class Kind { Empty, Count, Refused } kind = Kind::Empty;
    int count = 0;
};
CellValue readCountCell(std::string_view cell);

// Why a table was not read.
enum class ClassTableError {
    None,
    TooLarge,       // more than kMaxClassFileBytes
    Empty,          // no cells at all
    OneColumn,      // fewer than two columns: nothing to choose from
    UnclosedQuote,  // a quoted cell runs to the end of the text
    NeedsColumns,   // the count columns are not named; the user must choose
    BadColumn,      // a chosen column is not in the table
    BadCell,        // a count cell is neither empty nor a count
    TooManyRows,    // more than kMaxClassRows rows of counts
    NotText,        // holds a NUL or another control character but tabs and line ends: no table of text
};

// What the bytes of a file the user opens are, before they are decoded: a
// spreadsheet program's own workbook (.xlsx, .ods: a ZIP archive; .xls: an
// OLE compound file), something else that is not text (a NUL byte, and no
// UTF-16 byte-order mark), or text to decode.
enum class ClassFileKind { Text, Workbook, Binary };
ClassFileKind classFileKind(std::string_view bytes);

// The two count columns, 0-based, and whether the first row holds names.
// Either column may be -1 (not both): the table holds no counts of that
// mode, as a sheet of one mode's runs does.
struct CountColumns {
    int both = 0;
    int one = 1;
    bool header = true;
    friend bool operator==(const CountColumns&, const CountColumns&) = default;
};

// How the count columns were found from the first row's names, which tells
// the chooser what to say.
enum class ColumnNaming {
    Named,      // one column names each mode
    Unnamed,    // no column names either mode
    OneNamed,   // a column names one mode, none the other
    Ambiguous,  // several columns fit one mode's name equally well
    Wide,       // cells without names wider than the table from where they were pasted
};

struct ClassTable {
    ClassTableError error = ClassTableError::None;
    ClassRows rows;                       // when error is None
    std::optional<CountColumns> columns;  // the columns read (found or chosen)
    int line = 0;                         // the text's line (from 1) of a BadCell or UnclosedQuote
    std::string cell;                     // the refused cell of a BadCell
    // The first rows as split (at most 8, each at most kMaxChoosableColumns
    // cells of at most 40 bytes and "…" where cut), to choose the columns from; filled whenever
    // the text could be split.
    std::vector<std::vector<std::string>> preview;
    int columnCount = 0;  // the widest row's cells
    ColumnNaming naming = ColumnNaming::Unnamed;
    CountColumns likely;      // the columns to offer first (see likelyCountColumns)
    int repeatedHeaders = 0;  // lines below the first that repeat its header: skipped
};

// Splits UTF-8 text (with or without a byte-order mark) into rows of cells:
// tab-separated when the first line has more tabs than commas, else
// comma-separated; "..." cells may hold delimiters, line ends and "" for a
// quote. Then finds the count columns by their names in the first row:
// "both" / "dog_only" (the lab's old header), or names holding 2人 and 1人
// (also 二人/一人, either width, with blanks, units in brackets such as
// 「（回）」, 「回数」, or inside a form's longer question). A name that says
// an average or a total (平均, 合計, 計, average, mean, total, sum) is never
// a count column. When several columns name one mode, the closest name wins
// (「２人が動くとき」 or 「２人」 with at most a unit, before a longer
// question); a tie leaves the choice to the user (NeedsColumns, naming
// Ambiguous); a table of one column named for one mode reads as that
// mode's counts (the other column -1). The words of a measurement (計測,
// 計った, 時計) say no total. chosen, when given, is used instead. Rows whose
// two count cells are both empty are skipped, and so are lines below the
// first that repeat its header (the same cells, or count cells naming the
// modes), which repeatedHeaders counts: blocks pasted one under another,
// each with its own header. A text with a control character other
// than tabs, line ends and form feeds is no table (NotText). Never throws;
// never reads beyond text.
ClassTable readClassTable(std::string_view text, std::optional<CountColumns> chosen = std::nullopt);

// How many columns a chooser offers: table's width, at most
// kMaxChoosableColumns.
int choosableColumns(const ClassTable& table);

// The columns to offer first when table's are not named with certainty
// (NeedsColumns): for each mode its closest-named column, else the
// right-most of those offered that no other choice took, where a form puts
// its answers, preferring columns whose cells are counts and whose names say
// nothing else; never a column named as an average or a total, a time, a
// date, a name or a number of the class list while another is free. Beside
// a named mode, the other mode's column is -1 (none) rather than such a
// column. Either column may be -1 only then. Names in the first row when a cell there is not a count or names
// a mode.
CountColumns likelyCountColumns(const ClassTable& table);

// A cell of the user's as a message quotes it: at most maxCharacters
// characters and then "…", every control character (NUL, tab, line ends,
// DEL) shown as its visible picture (␀, ␉, ␊, ␡), bytes that are not UTF-8
// as "�". Plain text; the front-end shows it as such.
std::string shownCell(std::string_view cell, std::size_t maxCharacters = 40);

// Cells copied from a spreadsheet (or any text), read by the same rules as
// a file and pasted into rows from row top and column left (0 the count with
// both moving, 1 with only the dog). The text is split as a file is; then
//  - a first row naming both modes (as readClassTable finds them) is a
//    header: the rows below fill both count columns from row top;
//  - a first row that names one mode, or several columns alike, or holds
//    words over rows of counts, or cells wider than the table from left,
//    cannot be placed with certainty: NeedsColumns, with table filled for
//    the chooser (preview, width, naming, likely), and nothing changes;
//  - chosen (from the chooser) places those columns' cells from row top in
//    both count columns, skipping the first row when it holds names;
//  - otherwise the cells fill the table from (top, left) rightwards and
//    down, each read by readCountCell, an empty one emptying its cell.
// Rows are added at the end as needed; empty lines at the end are dropped.
// All or nothing: a refused cell, an unclosed quote or more than
// kMaxClassRows rows leaves rows as they were. Never throws.
struct PastedRows {
    enum class Outcome { Pasted, BadCell, TooManyRows, NeedsColumns, UnclosedQuote } outcome = Outcome::Pasted;
    ClassRows rows;    // the rows after the paste, when Pasted
    std::string cell;  // the refused cell without its blanks, when BadCell
    int line = 0;      // the pasted text's line (from 1) of a BadCell or UnclosedQuote
    ClassTable table;  // what the chooser shows, when NeedsColumns
};
PastedRows pasteIntoClassRows(const ClassRows& rows, int top, int left, std::string_view text,
                              std::optional<CountColumns> chosen = std::nullopt);

// The names by which the web page and the shared table of test inputs
// spell these outcomes ("none", "needsColumns", "ambiguous", "pasted", …).
std::string_view errorName(ClassTableError error);
std::string_view namingName(ColumnNaming naming);
std::string_view outcomeName(PastedRows::Outcome outcome);
std::string_view fileKindName(ClassFileKind kind);    // "text", "workbook", "binary"
std::string_view cellKindName(CellValue::Kind kind);  // "empty", "count", "refused"

// The lab's own file: a byte-order mark (so a spreadsheet reads it as UTF-8),
// the headers "２人が動くとき,１人が動くとき", then one row per group with
// Windows line ends. readClassTable reads it back to the same rows, except
// rows with both cells empty.
std::string formatClassTable(const ClassRows& rows);

}  // namespace numora::engine
