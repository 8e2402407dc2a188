/*
 * Reads a class's runs from text, merges them into a table and writes the class file. readText
 * serves both readClassRuns and pasteRuns: it refuses text that is too large or no text, splits
 * it, settles which columns hold the counts and leaves the rows to readRecords, which gives all
 * the runs or none. pasteRuns and takeRuns begin with a copy of the table and change it only when
 * the outcome is settled, so a refusal hands the table back as it was. Ids decide what is already
 * held; runs without one are compared by their fields and their number.
 */
#include "class_data/class_runs.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "class_data/sheet.h"
#include "simulation/number_reading.h"

namespace numora::engine {

namespace {

using namespace sheet;

constexpr std::string_view kIncludedHeader = "含める";
constexpr std::string_view kIncludedYes = "はい";
constexpr std::size_t kMaxTextCellBytes = 200;
// idAt drops an id over this length instead of cutting it, since a cut id could match another
// run's.
constexpr std::size_t kMaxIdBytes = 64;

// The record's columns after the counts, by their headers, in runRecordHeader's order.
struct NamedColumn {
    std::string_view header;
    // A pointer to the member lets findColumns and formatOf loop over the columns without naming
    // each.
    int RunColumns::*column;
};
// These are formatClassFile's sixteen cells less the two counts. A column added here is also
// required for RunsFormat::ClassFile, unless formatOf exempts it as it does firstMeeting.
const std::array<NamedColumn, 14> kNamedColumns{{
    {"桃太郎 x", &RunColumns::momoX},
    {"桃太郎 y", &RunColumns::momoY},
    {"犬 x", &RunColumns::dogX},
    {"犬 y", &RunColumns::dogY},
    {"秒", &RunColumns::seconds},
    {kRecordEndingHeader, &RunColumns::ending},
    {kRecordDogTicksHeader, &RunColumns::dogTicks},
    {kRecordMomoTicksHeader, &RunColumns::momoTicks},
    {kRecordWhoHeader, &RunColumns::who},
    {kRecordClassHeader, &RunColumns::className},
    {kRecordDayHeader, &RunColumns::day},
    {kRecordIdHeader, &RunColumns::id},
    {kRecordFirstMeetingHeader, &RunColumns::firstMeeting},
    {kIncludedHeader, &RunColumns::included},
}};

RunColumns findColumns(const Record& header, const CountColumns& counts) {
    RunColumns c;
    c.counts = counts;
    // Without a header there are no names to search, so only the count columns are set.
    if (!counts.header) return c;
    for (const NamedColumn& named : kNamedColumns) {
        const std::string want = foldedName(named.header);
        for (std::size_t i = 0; i < header.cells.size(); ++i) {
            const int at = static_cast<int>(i);
            // A column used for counts is passed over even if its header matches, so one cell is
            // not read as two different fields. The first match wins where a header occurs twice.
            if (at == counts.both || at == counts.one || foldedName(header.cells[i]) != want) continue;
            c.*named.column = at;
            break;
        }
    }
    return c;
}

std::optional<int> countAt(const Record& r, int column, int most = kMaxClassCount) {
    if (column < 0) return std::nullopt;
    const CellValue v = readCountCell(cellAt(r, column));
    // A refused cell and a count over most both end as unknown. Only the two count columns, which
    // readRecords reads itself, can fail the whole text.
    if (v.kind != CellValue::Kind::Count || v.count > most) return std::nullopt;
    return v.count;
}

// A spreadsheet takes a cell that begins with = + - or @ for a formula: a
// name typed on a device ("=HYPERLINK(…)") must not run when the teacher
// opens the class's file. The file writes such a text after an apostrophe,
// which a spreadsheet shows as text and hides, and reading drops it again; a
// text that begins with an apostrophe of its own gets one more, so that it
// too reads back as typed.
bool needsApostrophe(std::string_view text) {
    return !text.empty() && std::string_view("=+-@'").find(text[0]) != std::string_view::npos;
}
std::string asSpreadsheetText(const std::string& text) { return needsApostrophe(text) ? "'" + text : text; }

std::string textAt(const Record& r, int column) {
    if (column < 0) return {};
    // A control character (a line break inside a quoted cell) is no part of
    // a name or a day: a blank, as the class's file and the record write it.
    std::string cell(cellAt(r, column));
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
    std::string_view text = trimmed(cell);
    // Undoes asSpreadsheetText and no more: '=A reads as =A and ''tis as 'tis, but a plain 'tis
    // from another file stays, because t needs no apostrophe. The size test keeps a lone
    // apostrophe.
    if (text.size() > 1 && text[0] == '\'' && needsApostrophe(text.substr(1))) text.remove_prefix(1);
    return shortened(text, kMaxTextCellBytes);
}

// A day as YYYY-MM-DD from that form or a spreadsheet's Y/M/D (either with
// one-digit months and days); empty for anything else.
std::string dayAt(const Record& r, int column) {
    const std::string cell = foldFullWidth(textAt(r, column));
    int parts[3] = {0, 0, 0};
    int part = 0, digits = 0;
    for (const char ch : cell) {
        if (ch >= '0' && ch <= '9') {
            // Four digits for the year and two for the month and day; the limit also keeps the
            // number far from overflow.
            if (++digits > (part == 0 ? 4 : 2)) return {};
            parts[part] = parts[part] * 10 + (ch - '0');
        } else if ((ch == '-' || ch == '/') && digits > 0 && part < 2) {
            // A separator counts only after a digit and at most twice: 2024--1 and 2024/1/2/3 are
            // refused, while the mixed 2024/1-5 is accepted.
            ++part;
            digits = 0;
        } else {
            return {};
        }
    }
    // 2024/1/ has both separators but no digit for the day, which the second test catches.
    if (part != 2 || digits == 0) return {};
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", parts[0], parts[1], parts[2]);
    // 2024/1/5 has become 2024-01-05 here. The loop checks only the shape, so 2024/2/30 is refused
    // at this point, and so is 24/1/5, whose year is written 0024.
    return validDay(day) ? std::string(day) : std::string();
}

std::string idAt(const Record& r, int column) {
    const std::string id = textAt(r, column);
    // An id with any other character becomes unknown as a whole, and the run is then compared by
    // its fields.
    const bool plain = id.size() <= kMaxIdBytes && std::all_of(id.begin(), id.end(), [](char ch) {
                           return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                  ch == '-' || ch == '_';
                       });
    return plain ? id : std::string();
}

std::optional<LatticePoint> pointAt(const Record& r, int x, int y) {
    const std::optional<int> px = countAt(r, x, kLatticeMax), py = countAt(r, y, kLatticeMax);
    // One readable coordinate is not enough: the point is then unknown as a whole.
    if (!px || !py) return std::nullopt;
    return LatticePoint{*px, *py};
}

// The run's fields but its mode and count, from the row.
ClassRun runFields(const Record& r, const RunColumns& c) {
    ClassRun run;
    run.who = textAt(r, c.who);
    run.momo = pointAt(r, c.momoX, c.momoY);
    run.dog = pointAt(r, c.dogX, c.dogY);
    run.seconds = countAt(r, c.seconds);
    const std::string ending(trimmed(cellAt(r, c.ending)));
    // Any other ending text leaves finished unknown.
    if (c.ending >= 0 && ending == kRecordFinished) run.finished = true;
    if (c.ending >= 0 && ending == kRecordStopped) run.finished = false;
    run.dogTicks = countAt(r, c.dogTicks);
    run.momoTicks = countAt(r, c.momoTicks);
    run.className = textAt(r, c.className);
    run.day = dayAt(r, c.day);
    run.id = idAt(r, c.id);
    // A 0 stays unknown, which keeps the field's rule of 1 or more.
    if (const std::optional<int> ticks = countAt(r, c.firstMeeting); ticks && *ticks > 0) run.firstMeetingTicks = ticks;
    run.included = c.included >= 0 && trimmed(cellAt(r, c.included)) == kIncludedYes;
    return run;
}

RunsFormat formatOf(const RunColumns& c) {
    bool every = true;
    // A class file written before the first meeting was kept is one still.
    for (const NamedColumn& named : kNamedColumns)
        every = every && (c.*named.column >= 0 || named.column == &RunColumns::firstMeeting);
    if (every && c.counts.both >= 0 && c.counts.one >= 0) return RunsFormat::ClassFile;
    // A class file has these columns too, so the stricter test has to come first. One of them is
    // enough for a record, whereas a name, class or day column alone leaves the format at Counts.
    if (c.momoX >= 0 || c.seconds >= 0 || c.ending >= 0 || c.dogTicks >= 0 || c.id >= 0) return RunsFormat::Record;
    return RunsFormat::Counts;
}

// The name and day most runs carry, the first such on a tie.
ClassInfo commonInfo(const ClassRuns& runs) {
    std::map<std::pair<std::string, std::string>, int> seen;
    ClassInfo best;
    int most = 0;
    for (const ClassRun& r : runs) {
        // A run with neither name nor day has no vote.
        if (r.className.empty() && r.day.empty()) continue;
        const int n = ++seen[{r.className, r.day}];
        // Only a higher number replaces the best, so on a tie the pair that reached it first
        // stays: A, B, B, A gives B.
        if (n > most) {
            most = n;
            best = {r.className, r.day};
        }
    }
    return best;
}

ReadRuns refused(ClassTableError error) {
    ReadRuns out;
    out.error = error;
    // The table carries the error as well, because it can be shown without the reading around it.
    out.table.error = error;
    return out;
}

// Reads the split records in the given count columns.
void readRecords(ReadRuns& out, const std::vector<Record>& records, const CountColumns& counts) {
    // records must not be empty here; readText returns with Empty before it gets this far.
    out.columns = findColumns(records.front(), counts);
    out.format = formatOf(out.columns);
    for (std::size_t i = counts.header ? 1 : 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // The test on i matters when there is no header: the first row is then data and would be
        // compared with itself.
        if (i > 0 && repeatsHeader(r, records.front(), counts)) {
            ++out.repeatedHeaders;
            continue;
        }
        // The fields are read once and copied for each count, so a row with 3 and 5 gives two runs
        // that differ only in mode and meetings.
        const ClassRun fields = runFields(r, out.columns);
        for (const auto& [column, mode] : {std::pair{counts.both, kBothMove}, std::pair{counts.one, kOneMoves}}) {
            if (column < 0) continue;
            const CellValue v = readCountCell(cellAt(r, column));
            if (v.kind == CellValue::Kind::Refused) {
                out.error = ClassTableError::BadCell;
                out.line = r.line;
                // This copy of the cell may be five times as long as the one readText puts in the
                // table.
                out.cell = shortened(trimmed(cellAt(r, column)), kPreviewCellBytes * 5);
                // The runs read so far are dropped too, so a caller does not get part of a text.
                out.runs.clear();
                return;
            }
            // What remains is an empty cell, which gives no run for that mode.
            if (v.kind != CellValue::Kind::Count) continue;
            ClassRun run = fields;
            run.mode = mode;
            run.meetings = v.count;
            out.runs.push_back(std::move(run));
        }
        // The limit is on runs, not rows: a row with both counts uses up two. Testing after each
        // row ends a long text early.
        if (out.runs.size() > static_cast<std::size_t>(kMaxClassRows)) {
            out.error = ClassTableError::TooManyRows;
            out.runs.clear();
            return;
        }
    }
    out.info = commonInfo(out.runs);
}

// Whether the first of records holds only counts or empty cells, in at
// most two columns: cells without a header, placed as they stand.
bool countsWithoutHeader(const std::vector<Record>& records, int width) {
    if (width > 2 || records.empty()) return false;
    // One refused cell is enough for a no. Later rows are not looked at here; readRecords judges
    // them.
    return std::none_of(records.front().cells.begin(), records.front().cells.end(),
                        [](const std::string& cell) { return readCountCell(cell).kind == CellValue::Kind::Refused; });
}

ReadRuns readText(std::string_view text, std::optional<CountColumns> chosen, const PasteOptions* paste) {
    // The size comes first, before anything walks through the text.
    if (text.size() > kMaxClassFileBytes) return refused(ClassTableError::TooLarge);
    // Left in place, the mark would stick to the first header cell and keep its name from
    // matching.
    if (startsWith(text, kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (!isText(text)) return refused(ClassTableError::NotText);
    const Split sheet = split(text);
    ReadRuns out;
    out.delimiter = sheet.delimiter;
    if (sheet.unclosedQuote) {
        out.error = out.table.error = ClassTableError::UnclosedQuote;
        out.line = out.table.line = sheet.quoteLine;
        return out;
    }
    // The steps below read columnCount from the table, so it has to be described before the
    // columns are settled.
    describe(out.table, sheet.records);
    if (sheet.records.empty()) {
        out.error = out.table.error = ClassTableError::Empty;
        return out;
    }
    // The caller's choice goes before the header's names, and those before the place pasted into.
    // A choice is not examined until validColumns below.
    std::optional<CountColumns> counts = chosen;
    if (!counts) counts = namingOf(sheet.records.front().cells, out.table.columnCount).found;
    // Cells without a header pasted into the table: two columns are both
    // modes, one column is the mode of the column pasted into.
    if (!counts && paste != nullptr && countsWithoutHeader(sheet.records, out.table.columnCount)) {
        // Column -1 stands for a mode the text does not have; readRecords skips it.
        if (out.table.columnCount == 2) counts = CountColumns{0, 1, false};
        else if (paste->mode == kOneMoves) counts = CountColumns{-1, 0, false};
        else counts = CountColumns{0, -1, false};
    }
    if (!counts) {
        // The described table still goes back with the error, so columns can be chosen from it.
        // pasteRuns reports both errors as NeedsColumns.
        out.error = out.table.columnCount < 2 ? ClassTableError::OneColumn : ClassTableError::NeedsColumns;
        if (paste != nullptr && out.table.naming == ColumnNaming::Unnamed && !out.table.likely.header)
            out.table.naming = ColumnNaming::Wide;
        out.table.error = out.error;
        return out;
    }
    // A chosen column may lie outside this text, since it did not come from reading it.
    if (!validColumns(*counts, out.table.columnCount)) {
        out.error = out.table.error = ClassTableError::BadColumn;
        return out;
    }
    out.table.columns = counts;
    readRecords(out, sheet.records, *counts);
    // readRecords writes its error, line and cell only to out, so they are copied to the table
    // afterwards.
    out.table.error = out.error;
    out.table.line = out.line;
    out.table.cell = shortened(out.cell, kPreviewCellBytes);
    out.table.repeatedHeaders = out.repeatedHeaders;
    return out;
}

// How many of runs are the same run as r.
std::size_t copiesOf(const ClassRuns& runs, const ClassRun& r) {
    return static_cast<std::size_t>(
        std::count_if(runs.begin(), runs.end(), [&](const ClassRun& x) { return sameRun(x, r); }));
}

bool holdsId(const ClassRuns& runs, const std::string& id) {
    // id must not be empty, or it would match every run without one; the callers test that first.
    return std::any_of(runs.begin(), runs.end(), [&](const ClassRun& x) { return x.id == id; });
}

// The runs of `incoming` that `table` does not hold yet: by identity, and a
// run without one while the table holds fewer runs equal to it than
// incoming brings so far. held counts the others.
ClassRuns notHeld(const ClassRuns& table, const ClassRuns& incoming, int& held) {
    ClassRuns fresh, seen;
    held = 0;
    for (const ClassRun& r : incoming) {
        seen.push_back(r);
        // seen already includes r. With two equal runs in the table and three incoming, the tests
        // are 2 >= 1, 2 >= 2 and 2 >= 3, so the first two are held and the third is fresh.
        const bool already = r.id.empty() ? copiesOf(table, r) >= copiesOf(seen, r) : holdsId(table, r.id);
        if (already) ++held;
        else fresh.push_back(r);
    }
    return fresh;
}

// Writes a cell of the class file.
void appendCell(std::string& row, std::string_view cell, char delimiter, bool first) {
    if (!first) row += delimiter;
    if (delimiter == '\t') {
        // The tab form is written without quotes, so a tab or line break inside a cell would split
        // the row; each becomes a blank.
        for (const char ch : cell) row += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
        return;
    }
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += cell;
        return;
    }
    row += '"';
    for (const char ch : cell) {
        // A quote inside a quoted cell is doubled: a"b is written as "a""b".
        if (ch == '"') row += '"';
        row += ch;
    }
    row += '"';
}

std::string optionalText(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); }

}  // namespace

ReadRuns readClassRuns(std::string_view text, std::optional<CountColumns> chosen) {
    // Without paste options, readText skips its rule for cells that have no header.
    return readText(text, chosen, nullptr);
}

PastedRuns pasteRuns(const ClassRuns& runs, std::string_view text, const PasteOptions& options) {
    using O = PastedRuns::Outcome;
    PastedRuns p;
    p.runs = runs;
    p.read = readText(text, options.chosen, &options);
    switch (p.read.error) {
    case ClassTableError::None: break;
    case ClassTableError::BadCell: p.outcome = O::BadCell; return p;
    case ClassTableError::TooManyRows: p.outcome = O::TooManyRows; return p;
    case ClassTableError::NeedsColumns:
    case ClassTableError::OneColumn:
    case ClassTableError::BadColumn: p.outcome = O::NeedsColumns; return p;
    case ClassTableError::UnclosedQuote: p.outcome = O::UnclosedQuote; return p;
    case ClassTableError::Empty: p.outcome = O::NothingToPaste; return p;
    case ClassTableError::TooLarge:
    case ClassTableError::NotText: p.outcome = O::Unreadable; return p;
    }
    const ClassRuns& pasted = p.read.runs;
    if (pasted.empty()) return p;
    // Replacing needs no search for copies and no limit test, since readRecords has already kept
    // the pasted runs within kMaxClassRows.
    if (options.replace) {
        p.runs = pasted;
        p.added = static_cast<int>(pasted.size());
        p.removed = static_cast<int>(runs.size());
        p.outcome = O::Replaced;
        return p;
    }
    // A run with an identity is never added twice. Runs without one are the
    // same block again only when the table holds every one of them: one of
    // them alike to a run in the table is another group's equal count.
    ClassRuns withoutId;
    for (const ClassRun& r : pasted)
        if (r.id.empty()) withoutId.push_back(r);
    int heldWithout = 0;
    // Only the number held is wanted; the returned list is ignored.
    notHeld(runs, withoutId, heldWithout);
    // With 3 and 5 in the table, pasting 3 and 5 again is a repeated block and is left out unless
    // addRepeated is set. Pasting 3 and 4 is not, because only one is held, and both are added.
    const bool repeatedBlock = !withoutId.empty() && heldWithout == static_cast<int>(withoutId.size());
    int held = 0;
    ClassRuns fresh, ids;
    for (const ClassRun& r : pasted) {
        // A run with an id is looked for in the table and among those just accepted, so an id that
        // occurs twice in the paste is added once.
        const bool add =
            r.id.empty() ? !repeatedBlock || options.addRepeated : !holdsId(runs, r.id) && !holdsId(ids, r.id);
        if (!add) {
            ++held;
            continue;
        }
        fresh.push_back(r);
        if (!r.id.empty()) ids.push_back(r);
    }
    p.alreadyThere = held;
    if (fresh.empty()) {
        p.outcome = O::AlreadyInTable;
        return p;
    }
    // Only the fresh runs count towards the limit, and they are added all together or not at all.
    if (runs.size() + fresh.size() > static_cast<std::size_t>(kMaxClassRows)) {
        p.outcome = O::TooManyRows;
        return p;
    }
    p.runs.insert(p.runs.end(), fresh.begin(), fresh.end());
    p.added = static_cast<int>(fresh.size());
    p.outcome = O::Added;
    return p;
}

// The empty ClassInfo agrees with every run, so nothing is filtered out.
TakenClassRuns takeRuns(const ClassRuns& runs, std::string_view recordText) { return takeRuns(runs, recordText, {}); }

bool belongsTo(const ClassRun& run, const ClassInfo& info) {
    // Unknown on either side counts as agreement: a run with the right class name but no day
    // belongs to that class on whichever day is asked for.
    const auto agree = [](const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; };
    return agree(run.className, info.name) && agree(run.day, info.day);
}

TakenClassRuns takeRuns(const ClassRuns& runs, std::string_view recordText, const ClassInfo& only) {
    using O = TakenRuns::Outcome;
    TakenClassRuns t;
    t.runs = runs;
    ReadRuns record = readClassRuns(recordText);
    // After an error the list is empty and this does nothing. The row limit was applied while
    // reading, so it covers the runs of all classes in the record, not just those kept here.
    std::erase_if(record.runs, [&](const ClassRun& r) { return !belongsTo(r, only); });
    if (record.error == ClassTableError::TooManyRows) {
        t.outcome = O::TooManyRows;
        return t;
    }
    if (record.error == ClassTableError::Empty) return t;
    if (record.error != ClassTableError::None) {
        t.outcome = O::BadRecord;
        return t;
    }
    if (record.runs.empty()) return t;
    // This also fills alreadyTaken, which is why the refusal below sets it back to 0.
    const ClassRuns fresh = notHeld(runs, record.runs, t.alreadyTaken);
    if (fresh.empty()) {
        t.outcome = O::AlreadyTaken;
        return t;
    }
    if (runs.size() + fresh.size() > static_cast<std::size_t>(kMaxClassRows)) {
        t.outcome = O::TooManyRows;
        t.alreadyTaken = 0;
        return t;
    }
    t.runs.insert(t.runs.end(), fresh.begin(), fresh.end());
    t.added = static_cast<int>(fresh.size());
    t.outcome = O::Taken;
    return t;
}

std::string classFileHeader(char delimiter) {
    std::string header;
    bool first = true;
    const std::string names = runRecordHeader();
    for (std::string_view rest = names;;) {
        const std::size_t tab = rest.find('\t');
        appendCell(header, rest.substr(0, tab), delimiter, first);
        first = false;
        // The loop must end before the next line: npos + 1 wraps to 0, nothing would be removed
        // and the last name would be written for ever.
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    appendCell(header, kIncludedHeader, delimiter, false);
    return header;
}

std::string formatClassFile(const ClassInfo& info, const ClassRuns& runs, char delimiter) {
    // appendCell knows the rules for these two delimiters only, so any other character becomes a
    // comma.
    delimiter = delimiter == '\t' ? '\t' : ',';
    // The mark lets a spreadsheet recognise the file as UTF-8; readText drops it again.
    std::string text(kByteOrderMark);
    text += classFileHeader(delimiter) + "\r\n";
    for (const ClassRun& r : runs) {
        const std::string count = std::to_string(r.meetings);
        const std::string ending = r.finished ? std::string(*r.finished ? kRecordFinished : kRecordStopped) : "";
        // The order must be that of classFileHeader: the record's columns, then the included one.
        // The count goes under its own mode and the other cell stays empty. A run without a class
        // name or day takes those of info, so it reads back with them filled in.
        const std::string cells[] = {
            r.mode == kOneMoves ? "" : count,
            r.mode == kOneMoves ? count : "",
            r.momo ? std::to_string(r.momo->x) : "",
            r.momo ? std::to_string(r.momo->y) : "",
            r.dog ? std::to_string(r.dog->x) : "",
            r.dog ? std::to_string(r.dog->y) : "",
            optionalText(r.seconds),
            ending,
            optionalText(r.dogTicks),
            optionalText(r.momoTicks),
            asSpreadsheetText(r.who),
            asSpreadsheetText(r.className.empty() ? info.name : r.className),
            r.day.empty() ? info.day : r.day,
            r.id,
            optionalText(r.firstMeetingTicks),
            r.included ? std::string(kIncludedYes) : "",
        };
        std::string row;
        bool first = true;
        for (const std::string& cell : cells) {
            appendCell(row, cell, delimiter, first);
            first = false;
        }
        text += row + "\r\n";
    }
    return text;
}

std::string_view formatName(RunsFormat format) {
    switch (format) {
    case RunsFormat::Counts: return "counts";
    case RunsFormat::Record: return "record";
    case RunsFormat::ClassFile: return "classFile";
    }
    // Reached only by a value outside the enumerators.
    return "counts";
}

std::string_view outcomeName(PastedRuns::Outcome outcome) {
    using O = PastedRuns::Outcome;
    // An outcome added to the enum needs a case here, or it is reported as nothingToPaste.
    switch (outcome) {
    case O::Added: return "added";
    case O::Replaced: return "replaced";
    case O::AlreadyInTable: return "alreadyInTable";
    case O::NothingToPaste: return "nothingToPaste";
    case O::BadCell: return "badCell";
    case O::TooManyRows: return "tooManyRows";
    case O::NeedsColumns: return "needsColumns";
    case O::UnclosedQuote: return "unclosedQuote";
    case O::Unreadable: return "unreadable";
    }
    return "nothingToPaste";
}

}  // namespace numora::engine
