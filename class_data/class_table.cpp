#include "class_data/class_table.h"

#include <algorithm>

#include "simulation/number_reading.h"

namespace numora::engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPreviewRows = 8;
constexpr std::size_t kPreviewCellBytes = 40;

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// s without blanks at either end: ASCII blanks, tabs, line ends, the
// ideographic space and the no-break space.
std::string_view trimmed(std::string_view s) {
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
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return std::string(s.substr(0, end)) + "…";
}

struct Record {
    std::vector<std::string> cells;
    int line = 0;            // where it starts, from 1
    bool blankLine = false;  // a line with nothing on it at all
};

struct Split {
    std::vector<Record> records;  // without rows of empty cells only, unless kept
    bool unclosedQuote = false;
    int quoteLine = 0;
};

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

// keepEmpty keeps rows of empty cells (a paste empties cells with them),
// except blank lines at the end.
Split split(std::string_view text, bool keepEmpty = false) {
    Split out;
    const char delimiter = delimiterOf(text);
    Record record{{std::string()}, 1};
    int line = 1;
    bool quoted = false, cellStart = true, touched = false;
    const auto endRecord = [&] {
        record.blankLine = !touched;
        if (keepEmpty || !allEmpty(record.cells)) out.records.push_back(std::move(record));
        record = Record{{std::string()}, line};
        cellStart = true;
        touched = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') touched = true;
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    record.cells.back() += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                record.cells.back() += c;
            }
            continue;
        }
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
    endRecord();
    if (keepEmpty)
        while (!out.records.empty() && out.records.back().blankLine) out.records.pop_back();
    return out;
}

enum class Names { Neither, Both, One };

// Whether text can be a table: no control character but tabs, line ends and
// form feeds, which a sheet of text never holds and a program or an image
// always does.
bool isText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
    });
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

void eraseAll(std::string& s, std::string_view part) {
    for (std::size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
}

// s without the parts in brackets: 「（回）」 (folded to "(回)"), "[回]", 【回】.
std::string withoutBrackets(std::string s) {
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"(", ")"}, {"[", "]"}, {"\xE3\x80\x90", "\xE3\x80\x91"}}) {
        for (std::size_t at; (at = s.find(open)) != std::string::npos;) {
            const std::size_t end = s.find(close, at + open.size());
            s.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
        }
    }
    return s;
}

// What a column's name says: the mode it counts, how closely (3: the mode's
// name alone, with at most a unit; 2: the mode's full name inside a longer
// one; 1: 2人 or 1人 somewhere), or that it is a figure made from counts.
struct NameFit {
    Names mode = Names::Neither;
    int closeness = 0;
    bool derived = false;  // an average or a total
};

NameFit fitOf(std::string_view cell) {
    std::string name = foldFullWidth(cell);  // also drops the blanks
    eraseAll(name, "\xE3\x80\x80");
    eraseAll(name, "\xC2\xA0");
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    NameFit fit;
    for (const std::string_view word : {"平均", "計", "average", "mean", "avg", "total", "sum"})
        if (contains(name, word)) fit.derived = true;
    const bool both = name == "both" || contains(name, "2人") || contains(name, "二人") || contains(name, "ふたり");
    const bool one = name == "dog_only" || contains(name, "1人") || contains(name, "一人") || contains(name, "ひとり");
    if (both == one) return fit;
    fit.mode = both ? Names::Both : Names::One;
    std::string core = withoutBrackets(name);
    for (const std::string_view unit : {"ヌモラ回数", "ヌモラ", "回数", "回", "の", ":", "：", "・"})
        eraseAll(core, unit);
    const std::string_view full = both ? "2人が動くとき" : "1人が動くとき";
    const std::string_view shortName = both ? "2人" : "1人";
    if (core == full || core == shortName || core == "二人" || core == "一人" || name == "both" || name == "dog_only")
        fit.closeness = 3;
    else if (contains(core, full)) fit.closeness = 2;
    else fit.closeness = 1;
    return fit;
}

// The count columns the first row names, how certainly, and those to offer.
struct Naming {
    ColumnNaming naming = ColumnNaming::Unnamed;
    std::optional<CountColumns> found;  // when Named
    CountColumns likely;
};

Naming namingOf(const std::vector<std::string>& header, int width) {
    std::vector<NameFit> fits;
    for (const std::string& cell : header) fits.push_back(fitOf(cell));
    struct Best {
        int column = -1, closeness = 0, ties = 0;
    };
    const auto best = [&](Names mode) {
        Best b;
        for (std::size_t c = 0; c < fits.size(); ++c) {
            const NameFit& f = fits[c];
            if (f.mode != mode || f.derived) continue;
            if (f.closeness > b.closeness) b = {static_cast<int>(c), f.closeness, 1};
            else if (f.closeness == b.closeness) ++b.ties;
        }
        return b;
    };
    const Best both = best(Names::Both), one = best(Names::One);
    Naming out;
    if (both.column >= 0 && one.column >= 0 && both.ties == 1 && one.ties == 1) {
        out.naming = ColumnNaming::Named;
        out.found = CountColumns{both.column, one.column, true};
    } else if (both.ties > 1 || one.ties > 1) {
        out.naming = ColumnNaming::Ambiguous;
    } else if (both.column >= 0 || one.column >= 0) {
        out.naming = ColumnNaming::OneNamed;
    }

    // The likely columns: the closest names, then free columns from the right.
    const int offered = std::min(width, kMaxChoosableColumns);
    const auto derivedAt = [&](int c) { return c < static_cast<int>(fits.size()) && fits[c].derived; };
    const auto freeColumn = [&](int taken) {
        for (const bool allowDerived : {false, true})
            for (int c = offered - 1; c >= 0; --c)
                if (c != taken && (allowDerived || !derivedAt(c))) return c;
        return 0;
    };
    int b = both.column >= 0 && both.column < offered ? both.column : -1;
    int o = one.column >= 0 && one.column < offered && one.column != b ? one.column : -1;
    if (b < 0 && o < 0) {
        // Free columns in their order, where a form puts its answers: the
        // right-most two.
        o = freeColumn(-1);
        b = freeColumn(o);
    } else if (b < 0) {
        b = freeColumn(o);
    } else if (o < 0) {
        o = freeColumn(b);
    }
    out.likely.both = std::max(0, b);
    out.likely.one = std::max(0, o);
    const bool named = std::any_of(fits.begin(), fits.end(), [](const NameFit& f) { return f.mode != Names::Neither; });
    out.likely.header = named || std::any_of(header.begin(), header.end(), [](const std::string& cell) {
                            return readCountCell(cell).kind == CellValue::Kind::Refused;
                        });
    return out;
}

// The preview and width of a split text, with what its first row names.
void describe(ClassTable& out, const std::vector<Record>& records) {
    for (const Record& r : records) {
        out.columnCount = std::max(out.columnCount, static_cast<int>(r.cells.size()));
        if (out.preview.size() < kPreviewRows) {
            std::vector<std::string> row;
            for (std::size_t c = 0; c < r.cells.size() && c < static_cast<std::size_t>(kMaxChoosableColumns); ++c)
                row.push_back(shortened(trimmed(r.cells[c]), kPreviewCellBytes));
            out.preview.push_back(std::move(row));
        }
    }
    const Naming n = namingOf(records.empty() ? std::vector<std::string>{} : records.front().cells, out.columnCount);
    out.naming = n.naming;
    out.likely = n.likely;
}

std::string_view cellAt(const Record& r, int c) {
    return c < static_cast<int>(r.cells.size()) ? std::string_view(r.cells[static_cast<std::size_t>(c)])
                                                : std::string_view();
}

bool validColumns(const CountColumns& c, int width) {
    return c.both >= 0 && c.one >= 0 && c.both < width && c.one < width && c.both != c.one;
}

// The rows of records in the given columns, from the first row below the
// header; keepEmpty keeps rows whose two cells are empty. A refused cell
// stops with its line and text.
struct ReadRows {
    ClassRows rows;
    const Record* refused = nullptr;
    std::string_view cell;
};

ReadRows readRows(const std::vector<Record>& records, const CountColumns& columns, bool keepEmpty) {
    ReadRows out;
    for (std::size_t i = columns.header ? 1 : 0; i < records.size(); ++i) {
        const Record& r = records[i];
        ClassRow row;
        for (const int c : {columns.both, columns.one}) {
            const CellValue v = readCountCell(cellAt(r, c));
            if (v.kind == CellValue::Kind::Refused) {
                out.refused = &r;
                out.cell = trimmed(cellAt(r, c));
                out.rows.clear();
                return out;
            }
            if (v.kind == CellValue::Kind::Count) (c == columns.both ? row.both : row.one) = v.count;
        }
        if (!keepEmpty && !row.both && !row.one) continue;
        out.rows.push_back(row);
        if (out.rows.size() > static_cast<std::size_t>(kMaxClassRows)) break;
    }
    return out;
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
        if (value > kMaxClassCount) return {CellValue::Kind::Refused, 0};
    }
    return {CellValue::Kind::Count, static_cast<int>(value)};
}

ClassFileKind classFileKind(std::string_view bytes) {
    if (startsWith(bytes, "PK\x03\x04") || startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return ClassFileKind::Workbook;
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
    describe(out, sheet.records);
    if (sheet.records.empty()) {
        out.error = ClassTableError::Empty;
        return out;
    }
    std::optional<CountColumns> columns = chosen;
    if (!columns) columns = namingOf(sheet.records.front().cells, out.columnCount).found;
    if (!columns) {
        out.error = out.columnCount < 2 ? ClassTableError::OneColumn : ClassTableError::NeedsColumns;
        return out;
    }
    if (!validColumns(*columns, out.columnCount)) {
        out.error = ClassTableError::BadColumn;
        return out;
    }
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
    return out;
}

PastedRows pasteIntoClassRows(const ClassRows& rows, int top, int left, std::string_view text,
                              std::optional<CountColumns> chosen) {
    using O = PastedRows::Outcome;
    PastedRows out;
    if (startsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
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
        const bool wordsOverCounts =
            records.size() > 1 &&
            std::any_of(records.front().cells.begin(), records.front().cells.end(),
                        [](const std::string& c) { return readCountCell(c).kind == CellValue::Kind::Refused; });
        if (n.found) {
            columns = n.found;
        } else if (n.naming != ColumnNaming::Unnamed || wordsOverCounts) {
            out.outcome = O::NeedsColumns;
        } else if (table.columnCount > 2 - left) {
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
        const ReadRows read = readRows(records, *columns, true);
        if (read.refused) {
            out.outcome = O::BadCell;
            out.line = read.refused->line;
            out.cell = shortened(read.cell, kPreviewCellBytes * 5);
            return out;
        }
        placed = read.rows;
        left = 0;
    } else {
        for (const Record& r : records) {
            ClassRow row;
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
    out.rows = rows;
    if (out.rows.size() < static_cast<std::size_t>(top) + placed.size())
        out.rows.resize(static_cast<std::size_t>(top) + placed.size());
    for (std::size_t l = 0; l < placed.size(); ++l) {
        ClassRow& to = out.rows[static_cast<std::size_t>(top) + l];
        const Record* source = columns ? nullptr : &records[l];
        // A short line leaves the cells it does not reach.
        const int reach = columns ? 2 : std::min(2, left + static_cast<int>(source->cells.size()));
        if (left <= 0 && reach > 0) to.both = placed[l].both;
        if (left <= 1 && reach > 1) to.one = placed[l].one;
    }
    return out;
}

std::string shownCell(std::string_view cell, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < cell.size();) {
        if (characters == maxCharacters) {
            out += "…";
            break;
        }
        const auto c = static_cast<unsigned char>(cell[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0 && i + length <= cell.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(cell[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            i += 1;
        } else if (c < 0x20 || c == 0x7F) {
            // U+2400 + c, and U+2421 for DEL: the control pictures.
            const unsigned picture = c == 0x7F ? 0x2421 : 0x2400 + c;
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
