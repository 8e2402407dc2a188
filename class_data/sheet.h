// The splitting of a class's text into rows of cells and the reading of its
// header's names, shared by the class table's and the class runs' readers.
// Internal to class_data: the front-ends call class_table.h and
// class_runs.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_data/class_table.h"

namespace numora::engine::sheet {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::size_t kPreviewRows = 8;
inline constexpr std::size_t kPreviewCellBytes = 40;

bool startsWith(std::string_view s, std::string_view prefix);

// s without blanks at either end: ASCII blanks, tabs, line ends, the
// ideographic space and the no-break space.
std::string_view trimmed(std::string_view s);

// At most max bytes of s, cut before a character that would not fit whole,
// and then "…" where cut.
std::string shortened(std::string_view s, std::size_t max);

struct Record {
    std::vector<std::string> cells;
    int line = 0;            // where it starts, from 1
    bool blankLine = false;  // a line with nothing on it at all
};

struct Split {
    std::vector<Record> records;  // without rows of empty cells only, unless kept
    bool unclosedQuote = false;
    int quoteLine = 0;
    char delimiter = ',';
};

// Tab-separated when the first line has more tabs than commas, else
// comma-separated; "..." cells may hold delimiters, line ends and "" for a
// quote. keepEmpty keeps rows of empty cells (a paste empties cells with
// them), except blank lines at the end.
Split split(std::string_view text, bool keepEmpty = false);

// Whether text can be a table: no control character but tabs, line ends and
// form feeds, which a sheet of text never holds and a program or an image
// always does.
bool isText(std::string_view text);

bool contains(std::string_view s, std::string_view part);

enum class Names { Neither, Both, One };

// What a column's name says: the mode it counts, how closely (3: the mode's
// name alone, with at most a unit; 2: the mode's full name inside a longer
// one; 1: 2人 or 1人 somewhere), or that it is a figure made from counts, or
// a column no count is in (a time stamp, a name, a number of the class list).
struct NameFit {
    Names mode = Names::Neither;
    int closeness = 0;
    bool derived = false;    // an average or a total
    bool notCounts = false;  // a time, a date, a name or a number of the class list
};
NameFit fitOf(std::string_view cell);

// A header's name folded for comparison: full width to half, blanks
// dropped, Latin letters in lower case.
std::string foldedName(std::string_view cell);

// The count columns the first row names, how certainly, and those to offer.
struct Naming {
    ColumnNaming naming = ColumnNaming::Unnamed;
    std::optional<CountColumns> found;  // when Named
    CountColumns likely;
};
// cellsBelow: the rows under the header, to prefer columns of counts when
// offering.
Naming namingOf(const std::vector<std::string>& header, int width, const std::vector<Record>* rows = nullptr);

// The preview and width of a split text, with what its first row names.
void describe(ClassTable& out, const std::vector<Record>& records);

std::string_view cellAt(const Record& r, int c);

// Whether c's columns lie in a table width wide: each in it or -1 (none),
// at least one of them in it, and not both the same.
bool validColumns(const CountColumns& c, int width);

// Whether record r (below the first) repeats the header: the same cells, or
// count cells that name the modes.
bool repeatsHeader(const Record& r, const Record& header, const CountColumns& columns);

}  // namespace numora::engine::sheet
