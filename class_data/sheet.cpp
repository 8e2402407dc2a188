/*
 * Cuts delimited text into records of cells and reads from the first record which columns hold
 * each mode's counts. After split, describe takes the records' width and preview and calls
 * namingOf, which rates each header cell with fitOf, picks the closest column per mode and, where
 * names leave a mode open, offers a column by its cells. No state is kept between calls. The views
 * from trimmed and cellAt point into the caller's text, which must outlive them. Names are
 * compared as bytes after folding, so a word to look for is written here in half width and lower
 * case.
 */
#include "class_data/sheet.h"

#include <algorithm>

#include "simulation/number_reading.h"

namespace numora::engine::sheet {

// substr stops at the end of s, so an s shorter than prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// s without blanks at either end: ASCII blanks, tabs, line ends, the
// ideographic space and the no-break space.
std::string_view trimmed(std::string_view s) {
    // One blank is taken per turn because the kinds may be mixed; the two wide ones are compared
    // as whole UTF-8 sequences, since removing single bytes could split another character.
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
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx). With
    // max 4 and three-byte characters, s[4] is inside the second one, so end goes to 3. The "…"
    // comes on top of max.
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return std::string(s.substr(0, end)) + "…";
}

namespace {

// Counts on the first line outside quotes, where a line end inside quotes does not end that line.
// A doubled quote flips the state twice and so changes nothing. A tab before "b,c,d" in quotes
// gives 1 tab to 0 commas: tabs. Equal numbers give the comma.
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

}  // namespace

Split split(std::string_view text, bool keepEmpty) {
    Split out;
    const char delimiter = delimiterOf(text);
    out.delimiter = delimiter;
    // A record starts with one empty cell and gains one per delimiter, so "a,,b" has three cells
    // and an empty line has one.
    Record record{{std::string()}, 1};
    int line = 1;
    bool quoted = false, cellStart = true, touched = false;
    // line must already be advanced when this is called, as the next record takes its starting
    // line from it. A line of delimiters alone is touched: its cells are empty, but it is no blank
    // line, so keepEmpty holds on to it even at the end.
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
                // A doubled quote stands for one quote in the cell; skipping the second keeps it
                // from closing the cell.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    record.cells.back() += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Within quotes both characters of a CR LF stay in the cell, but the line is
                // counted once, at the LF; a CR alone counts for itself.
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
                record.cells.back() += c;
            }
            continue;
        }
        if (c == '"' && cellStart) {
            quoted = true;
            // Overwritten at each opening quote, so that after an unclosed one it holds the line
            // where that quote opened.
            out.quoteLine = line;
            cellStart = false;
        } else if (c == delimiter) {
            record.cells.emplace_back();
            cellStart = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end; without the skip, the LF would end a second, blank record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRecord();
        } else {
            record.cells.back() += c;
            // Blanks before an opening quote still let the cell be quoted.
            if (c != ' ') cellStart = false;
        }
    }
    // The record with the open quote is dropped, for it may have swallowed the rest of the text;
    // the records before it are returned.
    if (quoted) {
        out.unclosedQuote = true;
        return out;
    }
    // The last line may lack a line end. Where the text does end in one, this makes a blank
    // record, which is dropped here or, with keepEmpty, by the loop below.
    endRecord();
    if (keepEmpty)
        while (!out.records.empty() && out.records.back().blankLine) out.records.pop_back();
    return out;
}

bool isText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
        // Where char is signed, the bytes of UTF-8 characters are negative and would pass for
        // control characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
    });
}

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

namespace {

// The search starts again from the front, so a part formed by joining the two sides of a cut goes
// as well. part must not be empty: find would return 0 for ever.
void eraseAll(std::string& s, std::string_view part) {
    for (std::size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
}

// s without the parts in brackets: 「（回）」 (folded to "(回)"), "[回]", 【回】.
std::string withoutBrackets(std::string s) {
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"(", ")"}, {"[", "]"}, {"\xE3\x80\x90", "\xE3\x80\x91"}}) {
        // An opening bracket that is never closed takes the rest of the name with it.
        for (std::size_t at; (at = s.find(open)) != std::string::npos;) {
            const std::size_t end = s.find(close, at + open.size());
            s.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
        }
    }
    return s;
}

}  // namespace

std::string foldedName(std::string_view cell) {
    std::string name = foldFullWidth(cell);  // also drops the blanks
    eraseAll(name, "\xE3\x80\x80");
    eraseAll(name, "\xC2\xA0");
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return name;
}

NameFit fitOf(std::string_view cell) {
    const std::string name = foldedName(cell);
    NameFit fit;
    // 計 says a total (合計, 計), but not in 計測, 計った, 計る or 時計: the
    // words of a measurement.
    std::string words = name;
    // Erased from a copy, since the tests below still need the whole name.
    for (const std::string_view measuring : {"計測", "計っ", "計る", "計り", "時計", "計時"})
        eraseAll(words, measuring);
    for (const std::string_view word : {"平均", "計", "average", "mean", "avg", "total", "sum"})
        if (contains(words, word)) fit.derived = true;
    for (const std::string_view word : {"タイムスタンプ", "日時", "時刻", "日付", "名前", "氏名", "番号", "timestamp",
                                        "date", "time", "name", "メール", "mail"})
        if (contains(name, word)) fit.notCounts = true;
    const bool both = name == "both" || contains(name, "2人") || contains(name, "二人") || contains(name, "ふたり");
    const bool one = name == "dog_only" || contains(name, "1人") || contains(name, "一人") || contains(name, "ひとり");
    // A name that speaks of both modes, such as "2人・1人", tells no more than one that speaks of
    // neither; derived and notCounts are still reported.
    if (both == one) return fit;
    fit.mode = both ? Names::Both : Names::One;
    std::string core = withoutBrackets(name);
    // Longer units stand before the shorter ones they contain: with "回" first, "回数" would leave a
    // "数" behind. "2人の回数" comes down to "2人" and gets 3, "1班2人が動くとき" gets 2, "2人組" gets 1.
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

Naming namingOf(const std::vector<std::string>& header, int width, const std::vector<Record>* rows) {
    std::vector<NameFit> fits;
    fits.reserve(header.size());
    for (const std::string& cell : header) fits.push_back(fitOf(cell));
    struct Best {
        int column = -1, closeness = 0, ties = 0;
    };
    // A closer name starts the ties again at 1, so only columns equally close to the best compete:
    // "2人" beside "2人組" is no tie. Averages and totals are passed over, however well they fit.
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
    const bool eachNamed = both.column >= 0 && one.column >= 0 && both.ties == 1 && one.ties == 1;
    const bool ambiguous = both.ties > 1 || one.ties > 1;
    // A sheet of one mode's counts under its name: nothing to choose.
    const bool oneModeSheet = !ambiguous && width == 1 && (both.column == 0 || one.column == 0);
    if (eachNamed || oneModeSheet) {
        out.naming = ColumnNaming::Named;
        // In a sheet of one mode, the other mode's column is -1 here.
        out.found = CountColumns{both.column, one.column, true};
    } else if (ambiguous) {
        out.naming = ColumnNaming::Ambiguous;
    } else if (both.column >= 0 || one.column >= 0) {
        out.naming = ColumnNaming::OneNamed;
    }

    // The likely columns: the closest names, then free columns from the right.
    const int offered = std::min(width, kMaxChoosableColumns);
    const auto fitAt = [&](int c) {
        return c < static_cast<int>(fits.size()) ? fits[static_cast<std::size_t>(c)] : NameFit{};
    };
    // Whether the cells under the header are counts, where they are given:
    // a form's time stamps or a class list's numbers are not what to offer.
    std::vector<bool> counts(static_cast<std::size_t>(std::max(offered, 0)), rows == nullptr);
    if (rows != nullptr)
        for (int c = 0; c < offered; ++c) {
            bool any = false, all = true;
            // Row 0 is the header. Of the next 50 rows, at least one cell must be a count and none
            // may be refused; cells of other kinds do not matter.
            for (std::size_t i = 1; i < rows->size() && i <= 50; ++i) {
                const CellValue v = readCountCell(cellAt((*rows)[i], c));
                any = any || v.kind == CellValue::Kind::Count;
                all = all && v.kind != CellValue::Kind::Refused;
            }
            counts[static_cast<std::size_t>(c)] = any && all;
        }
    const auto freeColumn = [&](int taken, int passes) {
        // The best kind of column first: counts under a name that says
        // nothing else; then any not said to be a time, name or figure; then
        // any but a figure; then any. -1 when none of the passes finds one.
        for (int pass = 0; pass < passes; ++pass)
            for (int c = offered - 1; c >= 0; --c) {
                const NameFit f = fitAt(c);
                const bool suits = pass == 0   ? !f.derived && !f.notCounts && counts[static_cast<std::size_t>(c)]
                                   : pass == 1 ? !f.derived && !f.notCounts
                                   : pass == 2 ? !f.derived
                                               : true;
                if (c != taken && suits) return c;
            }
        return -1;
    };
    int b = both.column >= 0 && both.column < offered ? both.column : -1;
    int o = one.column >= 0 && one.column < offered && one.column != b ? one.column : -1;
    if (b < 0 && o < 0) {
        // Free columns in their order, where a form puts its answers: the
        // right-most two, whatever they are if nothing better is there. A
        // single column is offered as both moving's, with none for the other.
        o = freeColumn(-1, 4);
        b = freeColumn(o, 4);
        if (b < 0) std::swap(b, o);
    } else if (b < 0) {
        // Beside a named mode, no column rather than a time, a name or a
        // figure: the other mode's counts may simply not be there.
        b = freeColumn(o, 2);
    } else if (o < 0) {
        o = freeColumn(b, 2);
    }
    out.likely.both = b;
    out.likely.one = o;
    // The first row passes for a header when a cell names a mode or cannot be read as a count; a
    // first row of plain counts is data.
    const bool named = std::any_of(fits.begin(), fits.end(), [](const NameFit& f) { return f.mode != Names::Neither; });
    out.likely.header = named || std::any_of(header.begin(), header.end(), [](const std::string& cell) {
                            return readCountCell(cell).kind == CellValue::Kind::Refused;
                        });
    return out;
}

// Widens columnCount and appends to preview, so out must come without those of another text. The
// width is that of the widest record, not of the header.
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
    const Naming n =
        namingOf(records.empty() ? std::vector<std::string>{} : records.front().cells, out.columnCount, &records);
    out.naming = n.naming;
    out.likely = n.likely;
}

// A row may be shorter than the table: a column past its end reads as an empty cell, as does -1.
std::string_view cellAt(const Record& r, int c) {
    if (c < 0) return {};
    return c < static_cast<int>(r.cells.size()) ? std::string_view(r.cells[static_cast<std::size_t>(c)])
                                                : std::string_view();
}

bool validColumns(const CountColumns& c, int width) {
    const auto inTable = [&](int column) { return column >= -1 && column < width; };
    return inTable(c.both) && inTable(c.one) && (c.both >= 0 || c.one >= 0) && c.both != c.one;
}

// Cells missing at the end of the shorter row compare as empty, so trailing delimiters make no
// difference.
bool repeatsHeader(const Record& r, const Record& header, const CountColumns& columns) {
    const std::size_t width = std::max(r.cells.size(), header.cells.size());
    bool same = true;
    for (std::size_t c = 0; c < width && same; ++c)
        same = trimmed(cellAt(r, static_cast<int>(c))) == trimmed(cellAt(header, static_cast<int>(c)));
    if (same) return true;
    // One count cell naming its own column's mode is enough, whatever the other cells hold.
    const bool bothNamed = columns.both >= 0 && fitOf(cellAt(r, columns.both)).mode == Names::Both;
    const bool oneNamed = columns.one >= 0 && fitOf(cellAt(r, columns.one)).mode == Names::One;
    return bothNamed || oneNamed;
}

}  // namespace numora::engine::sheet
