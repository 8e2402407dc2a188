/*
 * Reads tables of count columns, pastes cells into an existing table, and writes a table out as
 * text. readClassTable and pasteIntoClassRows follow the same path: split the text, describe it
 * for the chooser, settle which columns hold the counts, then read each cell with readCountCell.
 * Any step that fails records its reason and returns early. The remaining functions recognise a
 * file's kind from its bytes, make cells displayable and give enum values their text names.
 */
#include "class_data/class_table.h"

#include <algorithm>

#include "class_data/sheet.h"
#include "simulation/number_reading.h"

namespace numora::engine {
namespace {

using namespace sheet;

// The rows of records in the given columns, from the first row below the
// header; keepEmpty keeps rows whose two cells are empty. A refused cell
// stops with its line and text.
struct ReadRows {
    ClassRows rows;
    // Points into the records given to readRows, so those must outlive this result.
    const Record* refused = nullptr;
    std::string_view cell;
    int repeatedHeaders = 0;
};

ReadRows readRows(const std::vector<Record>& records, const CountColumns& columns, bool keepEmpty) {
    ReadRows out;
    for (std::size_t i = columns.header ? 1 : 0; i < records.size(); ++i) {
        // The first record is exempt: when the columns have no header the loop starts at 0, and
        // that record would be compared with itself.
        const Record& r = records[i];
        // Blocks copied one under another, each with its own header line.
        if (i > 0 && repeatsHeader(r, records.front(), columns)) {
            ++out.repeatedHeaders;
            continue;
        }
        ClassRow row;
        for (const int c : {columns.both, columns.one}) {
            const CellValue v = readCountCell(cellAt(r, c));
            if (v.kind == CellValue::Kind::Refused) {
                out.refused = &r;
                out.cell = trimmed(cellAt(r, c));
                // One refused cell drops the rows read so far, so no caller gets part of a table.
                out.rows.clear();
                return out;
            }
            // An empty cell sets nothing, which keeps "no count" apart from a count of 0.
            if (v.kind == CellValue::Kind::Count) (c == columns.both ? row.both : row.one) = v.count;
        }
        // Tests whether counts are present, not their values: a row holding 0 and an empty cell
        // stays.
        if (!keepEmpty && !row.both && !row.one) continue;
        out.rows.push_back(row);
        // Stops one row past the limit. That extra row is how readClassTable sees that there were
        // too many, without reading the rest.
        if (out.rows.size() > static_cast<std::size_t>(kMaxClassRows)) break;
    }
    return out;
}

}  // namespace

CellValue readCountCell(std::string_view cell) {
    const std::string_view s = trimmed(cell);
    // Without this return a blank cell would skip the loop below and come out as a count of 0.
    if (s.empty()) return {};
    long value = 0;
    // Plain and full-width digits may be mixed: "1２" gives 1, then 1 * 10 + 2 = 12. Leading zeros
    // are harmless, but a sign, a decimal point or a blank between digits refuses the cell.
    for (std::size_t i = 0; i < s.size();) {
        int digit = -1;
        if (s[i] >= '0' && s[i] <= '9') {
            digit = s[i] - '0';
            i += 1;
        } else if (startsWith(s.substr(i), "\xEF\xBC") && i + 2 < s.size() &&
                   static_cast<unsigned char>(s[i + 2]) >= 0x90 && static_cast<unsigned char>(s[i + 2]) <= 0x99) {
            digit = static_cast<unsigned char>(s[i + 2]) - 0x90;  // ０ to ９
            i += 3;
        }
        if (digit < 0) return {CellValue::Kind::Refused, 0};
        value = value * 10 + digit;
        // Checked after each digit, so value stays small and cannot overflow however long the
        // string of digits is.
        if (value > kMaxClassCount) return {CellValue::Kind::Refused, 0};
    }
    return {CellValue::Kind::Count, static_cast<int>(value)};
}

ClassFileKind classFileKind(std::string_view bytes) {
    // Only the leading bytes decide, so any file with this ZIP header counts as a workbook,
    // whatever it contains.
    if (startsWith(bytes, "PK\x03\x04") || startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ClassFileKind::Workbook;
    // Must come before the search for zero bytes: UTF-16 text has one in every ASCII character and
    // would otherwise be taken for binary.
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) return ClassFileKind::Text;
    return bytes.find('\0') == std::string_view::npos ? ClassFileKind::Text : ClassFileKind::Binary;
}

int choosableColumns(const ClassTable& table) { return std::min(table.columnCount, kMaxChoosableColumns); }

CountColumns likelyCountColumns(const ClassTable& table) { return table.likely; }

ClassTable readClassTable(std::string_view text, std::optional<CountColumns> chosen) {
    ClassTable out;
    if (text.size() > kMaxClassFileBytes) {
        out.error = ClassTableError::TooLarge;
        return out;
    }
    if (startsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (!isText(text)) {
        out.error = ClassTableError::NotText;
        return out;
    }
    const Split sheet = split(text);
    if (sheet.unclosedQuote) {
        out.error = ClassTableError::UnclosedQuote;
        out.line = sheet.quoteLine;
        return out;
    }
    // Done before the columns are settled, so a NeedsColumns result already carries what the
    // chooser shows.
    describe(out, sheet.records);
    if (sheet.records.empty()) {
        out.error = ClassTableError::Empty;
        return out;
    }
    std::optional<CountColumns> columns = chosen;
    // The header's names are consulted only when the caller chose no columns.
    if (!columns) columns = namingOf(sheet.records.front().cells, out.columnCount).found;
    if (!columns) {
        out.error = out.columnCount < 2 ? ClassTableError::OneColumn : ClassTableError::NeedsColumns;
        return out;
    }
    if (!validColumns(*columns, out.columnCount)) {
        out.error = ClassTableError::BadColumn;
        return out;
    }
    // Set before the rows are read, so a BadCell or TooManyRows result still tells which columns
    // were used.
    out.columns = columns;
    ReadRows read = readRows(sheet.records, *columns, false);
    if (read.refused) {
        out.error = ClassTableError::BadCell;
        out.line = read.refused->line;
        out.cell = shortened(read.cell, kPreviewCellBytes);
        return out;
    }
    if (read.rows.size() > static_cast<std::size_t>(kMaxClassRows)) {
        out.error = ClassTableError::TooManyRows;
        return out;
    }
    out.rows = std::move(read.rows);
    out.repeatedHeaders = read.repeatedHeaders;
    return out;
}

PastedRows pasteIntoClassRows(const ClassRows& rows, int top, int left, std::string_view text,
                              std::optional<CountColumns> chosen) {
    using O = PastedRows::Outcome;
    PastedRows out;
    if (startsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // A top beyond the end appends: with 5 rows, 9 becomes 5, and no gap of empty rows arises.
    top = std::clamp(top, 0, static_cast<int>(rows.size()));
    left = std::clamp(left, 0, 1);
    const Split sheet = split(text, true);
    if (sheet.unclosedQuote) {
        out.outcome = O::UnclosedQuote;
        out.line = sheet.quoteLine;
        return out;
    }
    ClassTable& table = out.table;
    describe(table, sheet.records);
    const std::vector<Record>& records = sheet.records;

    std::optional<CountColumns> columns = chosen;
    if (!columns && !records.empty()) {
        const Naming n = namingOf(records.front().cells, table.columnCount);
        // A first line with a cell that is no count, above further lines, is taken for an unknown
        // header and leads to the chooser. A single such line is read as cells instead and ends in
        // BadCell.
        const bool wordsOverCounts =
            records.size() > 1 &&
            std::any_of(records.front().cells.begin(), records.front().cells.end(),
                        [](const std::string& c) { return readCountCell(c).kind == CellValue::Kind::Refused; });
        if (n.found) {
            columns = n.found;
        } else if (n.naming != ColumnNaming::Unnamed || wordsOverCounts) {
            out.outcome = O::NeedsColumns;
        } else if (table.columnCount > 2 - left) {
            // The table has two count columns, so a paste at left 1 has room for 2 - 1 = 1 column.
            // A wider one asks for a choice before any column could be lost.
            table.naming = ColumnNaming::Wide;
            out.outcome = O::NeedsColumns;
        }
        if (out.outcome == O::NeedsColumns) {
            table.error = ClassTableError::NeedsColumns;
            return out;
        }
    }
    if (columns && !validColumns(*columns, table.columnCount)) {
        table.error = ClassTableError::BadColumn;
        out.outcome = O::NeedsColumns;
        return out;
    }

    // The rows the paste brings, each to go into both count columns, or the
    // cells from (top, left) as they stand.
    ClassRows placed;
    if (columns) {
        // Empty rows are kept here, unlike in readClassTable: dropping one would move every later
        // line up against the wrong table row.
        const ReadRows read = readRows(records, *columns, true);
        if (read.refused) {
            out.outcome = O::BadCell;
            out.line = read.refused->line;
            out.cell = shortened(read.cell, kPreviewCellBytes * 5);
            return out;
        }
        placed = read.rows;
        // Settled columns fill both counts, so the column pasted into no longer matters.
        left = 0;
    } else {
        for (const Record& r : records) {
            ClassRow row;
            // c is the table's column and c - left the pasted one: at left 1 the line's first cell
            // goes to c = 1, the "one" count.
            for (int c = left; c < 2 && c - left < static_cast<int>(r.cells.size()); ++c) {
                const CellValue v = readCountCell(cellAt(r, c - left));
                if (v.kind == CellValue::Kind::Refused) {
                    out.outcome = O::BadCell;
                    out.line = r.line;
                    out.cell = shortened(trimmed(cellAt(r, c - left)), kPreviewCellBytes * 5);
                    return out;
                }
                if (v.kind == CellValue::Kind::Count) (c == 0 ? row.both : row.one) = v.count;
            }
            placed.push_back(row);
        }
    }
    if (static_cast<std::size_t>(top) + placed.size() > static_cast<std::size_t>(kMaxClassRows)) {
        out.outcome = O::TooManyRows;
        return out;
    }
    // Every refusal lies above, so out.rows is filled only when the whole paste goes in.
    out.rows = rows;
    // Only ever grows: 2 lines pasted at top 1 into 5 rows leave 5 rows, while at top 4 they make
    // 6.
    if (out.rows.size() < static_cast<std::size_t>(top) + placed.size())
        out.rows.resize(static_cast<std::size_t>(top) + placed.size());
    for (std::size_t l = 0; l < placed.size(); ++l) {
        ClassRow& to = out.rows[static_cast<std::size_t>(top) + l];
        const Record* source = columns ? nullptr : &records[l];
        // A short line leaves the cells it does not reach.
        const int reach = columns ? 2 : std::min(2, left + static_cast<int>(source->cells.size()));
        // A cell within reach is written even when empty, which clears the old count. At left 0, a
        // line of one cell has reach 1, so the row's "one" count stays.
        if (left <= 0 && reach > 0) to.both = placed[l].both;
        if (left <= 1 && reach > 1) to.one = placed[l].one;
    }
    return out;
}

// Makes a cell fit to display: control characters become visible signs, broken UTF-8 becomes
// replacement characters, and the length is limited in characters, not bytes.
std::string shownCell(std::string_view cell, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < cell.size();) {
        // Tested only while input remains, so a cell of exactly maxCharacters gets no ellipsis.
        if (characters == maxCharacters) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(cell[i]);
        // The lead byte gives the sequence's length: 0xE3 >> 4 is 0xE, so 3 bytes. 0 marks a byte
        // that cannot start a character, such as a stray continuation byte.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end first, so the loop below never reads past the
        // cell.
        bool whole = length > 0 && i + length <= cell.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(cell[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Skips one byte only, so a valid character right after the broken one is still found.
            // A 3-byte character cut after 2 bytes therefore shows as two replacement signs.
            i += 1;
        } else if (c < 0x20 || c == 0x7F) {
            // U+2400 + c, and U+2421 for DEL: the control pictures.
            const unsigned picture = c == 0x7F ? 0x2421 : 0x2400 + c;
            // Writes the sign as three UTF-8 bytes: a tab, 0x09, becomes U+2409 and comes out as
            // E2 90 89.
            out += static_cast<char>(0xE0 | (picture >> 12));
            out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (picture & 0x3F));
            i += 1;
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(cell[i + 1]) < 0xA0) {
            out += "\xEF\xBF\xBD";  // a C1 control, which no font draws
            i += 2;
        } else {
            out.append(cell.substr(i, length));
            i += length;
        }
        ++characters;
    }
    return out;
}

std::string_view errorName(ClassTableError e) {
    using E = ClassTableError;
    switch (e) {
    case E::None: return "none";
    case E::TooLarge: return "tooLarge";
    case E::Empty: return "empty";
    case E::OneColumn: return "oneColumn";
    case E::UnclosedQuote: return "unclosedQuote";
    case E::NeedsColumns: return "needsColumns";
    case E::BadColumn: return "badColumn";
    case E::BadCell: return "badCell";
    case E::TooManyRows: return "tooManyRows";
    case E::NotText: return "notText";
    }
    // Reached only by a value that matches no case; having no default lets a compiler warn when an
    // enumerator is left out above.
    return "none";
}

std::string_view namingName(ColumnNaming n) {
    switch (n) {
    case ColumnNaming::Named: return "named";
    case ColumnNaming::Unnamed: return "unnamed";
    case ColumnNaming::OneNamed: return "oneNamed";
    case ColumnNaming::Ambiguous: return "ambiguous";
    case ColumnNaming::Wide: return "wide";
    }
    return "unnamed";
}

std::string_view outcomeName(PastedRows::Outcome o) {
    using O = PastedRows::Outcome;
    switch (o) {
    case O::Pasted: return "pasted";
    case O::BadCell: return "badCell";
    case O::TooManyRows: return "tooManyRows";
    case O::NeedsColumns: return "needsColumns";
    case O::UnclosedQuote: return "unclosedQuote";
    }
    return "pasted";
}

std::string_view fileKindName(ClassFileKind kind) {
    switch (kind) {
    case ClassFileKind::Text: return "text";
    case ClassFileKind::Workbook: return "workbook";
    case ClassFileKind::Binary: return "binary";
    }
    return "text";
}

std::string_view cellKindName(CellValue::Kind kind) {
    using K = CellValue::Kind;
    switch (kind) {
    case K::Empty: return "empty";
    case K::Count: return "count";
    case K::Refused: return "refused";
    }
    return "refused";
}

// A missing count gives an empty cell and 0 gives "0", so the two stay distinct: a row with only a
// both count of 3 is written as "3,". A row without counts becomes a lone comma, which
// readClassTable leaves out when reading.
std::string formatClassTable(const ClassRows& rows) {
    std::string text(kByteOrderMark);
    text.append(kBothHeader).append(",").append(kOneHeader).append("\r\n");
    for (const ClassRow& row : rows) {
        if (row.both) text += std::to_string(*row.both);
        text += ',';
        if (row.one) text += std::to_string(*row.one);
        text += "\r\n";
    }
    return text;
}

}  // namespace numora::engine
