/*
 * Turns class tables, as file text or pasted cells, into rows of two optional counts, and writes
 * such rows back as comma-separated text. For a file, readClassTable strips the byte order mark,
 * splits the text into records, fills the preview, settles which columns hold the counts and only
 * then reads cells. Its errors are returned in the result, and the preview is filled before the
 * column checks, so a caller can show it and call again with chosen columns. Pasting takes a
 * simpler path without quotes or headers, but both paths judge a cell with readCountCell. No state
 * is kept between calls.
 */
#include "stats/class_table.h"

#include <algorithm>

#include "simulation/number_reading.h"

namespace numora::stats {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPreviewRows = 8;
// Counted in bytes, not characters, and without the ellipsis that shortened adds after them.
constexpr std::size_t kPreviewCellBytes = 40;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// s without blanks at either end: ASCII blanks, tabs, line ends, the
// ideographic space and the no-break space.
std::string_view trimmed(std::string_view s) {
    // The blanks of several bytes are compared and removed whole, since taking single bytes could
    // cut into a neighbouring character. The result is a view into s, so it lives no longer than
    // the text behind s.
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
            s.remove_prefix(1);
        else if (startsWith(s, "\xE3\x80\x80")) s.remove_prefix(3);
        else if (startsWith(s, "\xC2\xA0")) s.remove_prefix(2);
        else break;
    }
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
            s.remove_suffix(1);
        else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") s.remove_suffix(3);
        else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") s.remove_suffix(2);
        else break;
    }
    return s;
}

// At most max bytes of s, cut before a character that would not fit whole.
std::string shortened(std::string_view s, std::size_t max) {
    if (s.size() <= max) return std::string(s);
    // s[end] is the first byte left out. While it is a UTF-8 continuation byte the cut would split
    // a character, so it moves back: with max 40 and characters of three bytes, byte 40 is inside
    // the fourteenth, end becomes 39 and thirteen are kept.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return std::string(s.substr(0, end)) + "…";
}

struct Record {
    std::vector<std::string> cells;
    int line = 0;  // where it starts, from 1
};

struct Split {
    std::vector<Record> records;  // without rows of empty cells only
    bool unclosedQuote = false;
    int quoteLine = 0;
};

// Judged on the first line alone, ignoring what stands in quotes; a doubled quote flips the state
// twice and so changes nothing. A tie, including no delimiter at all, gives the comma.
char delimiterOf(std::string_view text) {
    int tabs = 0, commas = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == '\t') ++tabs;
        else if (!quoted && c == ',') ++commas;
    }
    return tabs > commas ? '\t' : ',';
}

bool allEmpty(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return trimmed(c).empty(); });
}

Split split(std::string_view text) {
    Split out;
    const char delimiter = delimiterOf(text);
    Record record{{std::string()}, 1};
    int line = 1;
    bool quoted = false, cellStart = true;
    // Reads line by reference, so line must already be advanced when this is called, or the next
    // record gets the wrong number. A fresh record starts with one empty cell because the loop
    // appends to cells.back().
    const auto endRecord = [&] {
        if (!allEmpty(record.cells)) out.records.push_back(std::move(record));
        record = Record{{std::string()}, line};
        cellStart = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    record.cells.back() += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A CR followed by LF is not counted here, as the LF will be; the pair is one
                // line. The line end itself stays in the cell.
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                record.cells.back() += c;
            }
            continue;
        }
        // A quote opens a quoted cell only at its start; later in an unquoted cell, as in 5", it
        // is kept as an ordinary character.
        if (c == '"' && cellStart) {
            quoted = true;
            out.quoteLine = line;
            cellStart = false;
        } else if (c == delimiter) {
            record.cells.emplace_back();
            cellStart = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRecord();
        } else {
            record.cells.back() += c;
            // Blanks before an opening quote still let the cell be quoted.
            if (c != ' ') cellStart = false;
        }
    }
    if (quoted) {
        out.unclosedQuote = true;
        return out;
    }
    // Stores a last line that has no line end. After a final line end the record is empty and
    // endRecord drops it.
    endRecord();
    return out;
}

enum class Names { Neither, Both, One };

// Which count a column's name stands for.
Names nameOf(std::string_view cell) {
    std::string name = foldFullWidth(cell);  // also drops the blanks
    // Lowers ASCII letters only, so the bytes of UTF-8 characters stay intact whatever the locale.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    const auto has = [&name](std::string_view part) { return name.find(part) != std::string::npos; };
    const bool both = name == "both" || has("2人") || has("二人");
    const bool one = name == "dog_only" || has("1人") || has("一人");
    // Equal means that neither matched or that both did; a name mentioning both counts is
    // ambiguous and stands for none.
    if (both == one) return Names::Neither;
    return both ? Names::Both : Names::One;
}

std::optional<CountColumns> byName(const std::vector<std::string>& header) {
    std::optional<int> both, one;
    int bothSeen = 0, oneSeen = 0;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const Names n = nameOf(header[c]);
        if (n == Names::Both) both = static_cast<int>(c), ++bothSeen;
        if (n == Names::One) one = static_cast<int>(c), ++oneSeen;
    }
    // Each name must occur exactly once. With a duplicate there is no telling which column is
    // meant, so the choice is left to the caller.
    if (bothSeen != 1 || oneSeen != 1) return std::nullopt;
    return CountColumns{*both, *one, true};
}

}  // namespace

CellValue readCountCell(std::string_view cell) {
    const std::string_view s = trimmed(cell);
    if (s.empty()) return {};
    long value = 0;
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
        // Tested after each digit, so value stays small and cannot overflow however long the cell
        // is. Leading zeros pass: 007 gives 7.
        if (value > kMaxClassCount) return {CellValue::Kind::Refused, 0};
    }
    return {CellValue::Kind::Count, static_cast<int>(value)};
}

int choosableColumns(const ClassTable& table) { return std::min(table.columnCount, kMaxChoosableColumns); }

CountColumns likelyCountColumns(const ClassTable& table) {
    CountColumns c;
    // Guesses the last two choosable columns: with three, both is 1 and one is 2. With a single
    // column both come out as 0, which readClassTable answers with BadColumn.
    c.both = std::max(0, choosableColumns(table) - 2);
    c.one = std::max(0, choosableColumns(table) - 1);
    c.header = !table.preview.empty() &&
               std::any_of(table.preview.front().begin(), table.preview.front().end(), [](const std::string& cell) {
                   return readCountCell(cell).kind == CellValue::Kind::Refused;
               });
    return c;
}

ClassTable readClassTable(std::string_view text, std::optional<CountColumns> chosen) {
    ClassTable out;
    if (text.size() > kMaxClassFileBytes) {
        out.error = ClassTableError::TooLarge;
        return out;
    }
    // Must come before split: left in place, the mark would be the first cell's text and a quote
    // after it would no longer open a quoted cell.
    if (startsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const Split sheet = split(text);
    if (sheet.unclosedQuote) {
        out.error = ClassTableError::UnclosedQuote;
        out.line = sheet.quoteLine;
        return out;
    }
    for (const Record& r : sheet.records) {
        out.columnCount = std::max(out.columnCount, static_cast<int>(r.cells.size()));
        if (out.preview.size() < kPreviewRows) {
            std::vector<std::string> row;
            for (std::size_t c = 0; c < r.cells.size() && c < static_cast<std::size_t>(kMaxChoosableColumns); ++c)
                row.push_back(shortened(trimmed(r.cells[c]), kPreviewCellBytes));
            out.preview.push_back(std::move(row));
        }
    }
    if (sheet.records.empty()) {
        out.error = ClassTableError::Empty;
        return out;
    }
    std::optional<CountColumns> columns = chosen;
    if (!columns) columns = byName(sheet.records.front().cells);
    if (!columns) {
        out.error = out.columnCount < 2 ? ClassTableError::OneColumn : ClassTableError::NeedsColumns;
        return out;
    }
    // Checked against the widest record, so a shorter one may lack the column; cellAt then gives
    // an empty cell.
    if (columns->both < 0 || columns->one < 0 || columns->both >= out.columnCount || columns->one >= out.columnCount ||
        columns->both == columns->one) {
        out.error = ClassTableError::BadColumn;
        return out;
    }
    out.columns = columns;
    const auto cellAt = [](const Record& r, int c) {
        return c < static_cast<int>(r.cells.size()) ? std::string_view(r.cells[static_cast<std::size_t>(c)])
                                                    : std::string_view();
    };
    for (std::size_t i = columns->header ? 1 : 0; i < sheet.records.size(); ++i) {
        const Record& r = sheet.records[i];
        ClassRow row;
        for (const int c : {columns->both, columns->one}) {
            const CellValue v = readCountCell(cellAt(r, c));
            if (v.kind == CellValue::Kind::Refused) {
                out.error = ClassTableError::BadCell;
                out.line = r.line;
                out.cell = shortened(trimmed(cellAt(r, c)), kPreviewCellBytes);
                // One refused cell drops the rows read so far, so a caller never gets part of a
                // table as if it were whole.
                out.rows.clear();
                return out;
            }
            if (v.kind == CellValue::Kind::Count) (c == columns->both ? row.both : row.one) = v.count;
        }
        if (!row.both && !row.one) continue;
        // Comes after rows without counts are skipped, so these do not use up the limit, and
        // exactly kMaxClassRows rows are still accepted.
        if (out.rows.size() == static_cast<std::size_t>(kMaxClassRows)) {
            out.error = ClassTableError::TooManyRows;
            out.rows.clear();
            return out;
        }
        out.rows.push_back(row);
    }
    return out;
}

PastedRows pasteIntoClassRows(const ClassRows& rows, int top, int left, std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        if (end == text.size()) break;
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Starting below the last row is pulled up to just after it, so a paste leaves no gap of empty
    // rows.
    top = std::clamp(top, 0, static_cast<int>(rows.size()));
    left = std::clamp(left, 0, 1);
    PastedRows out;
    if (static_cast<std::size_t>(top) + lines.size() > static_cast<std::size_t>(kMaxClassRows)) {
        out.outcome = PastedRows::Outcome::TooManyRows;
        return out;
    }
    out.rows = rows;
    // Only grows the table; rows below the pasted block stay as they were.
    if (out.rows.size() < static_cast<std::size_t>(top) + lines.size())
        out.rows.resize(static_cast<std::size_t>(top) + lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string_view line = lines[l];
        // Cells that would fall right of the second column are ignored: 3, tab, 5 pasted at left 1
        // writes only the 3.
        for (int c = left; c < 2; ++c) {
            const std::size_t tab = line.find('\t');
            const std::string_view cell = line.substr(0, tab);
            const CellValue v = readCountCell(cell);
            if (v.kind == CellValue::Kind::Refused)
                return {PastedRows::Outcome::BadCell, {}, std::string(trimmed(cell))};
            std::optional<int>& to = c == 0 ? out.rows[static_cast<std::size_t>(top) + l].both
                                            : out.rows[static_cast<std::size_t>(top) + l].one;
            // An empty cell clears the old count, while a cell the line does not have leaves it:
            // pasted at left 0, 7 alone keeps the row's one, but 7 and a tab empties it.
            if (v.kind == CellValue::Kind::Count) to = v.count;
            else to.reset();
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
    }
    return out;
}

// A missing count becomes an empty cell, not 0: both 12 without one gives "12,". A row with
// neither is written as a lone comma, which readClassTable skips.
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

}  // namespace numora::stats
