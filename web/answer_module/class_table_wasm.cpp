// The answer module's class table (answer_module.h): the class's rows of two
// counts read from files and pastes, written as the lab's own file, taken
// from the experiment's record, kept in the browser and counted, in the
// vocabulary of class_data/class_json.h.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "chart_description/describe.h"
#include "class_data/class_counts.h"
#include "class_data/class_json.h"
#include "class_data/class_table.h"
#include "class_data/kept_rows.h"
#include "class_data/taken_runs.h"
#include "web/answer_module/answer_module.h"
#include "web/answer_module/module_buffers.h"
#include "web/answer_module/module_inputs.h"

using namespace numora;
using answer_module::input;
using answer_module::Json;
using answer_module::output;
using answer_module::put;

namespace {

void badInput() { put({{"error", "badInput"}}); }

// The input as a JSON object; none for a size beyond it or other text.
std::optional<Json> inputObject(std::uint32_t size) {
    // The size is the caller's, so it is compared with the buffer before any byte is viewed.
    if (size > answer_module::inputBytes().size()) return std::nullopt;
    Json j = Json::parse(input(size), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// The rows under "rows" as classRowsJson writes them, [[both, one]…] with
// null for an empty cell; none unless every cell is null or a count.
std::optional<engine::ClassRows> rowsIn(const Json& j) {
    const auto it = j.find("rows");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    engine::ClassRows rows;
    // Returns whether the cell is acceptable, and writes out only for a count. Null is acceptable
    // and leaves out empty, so [3, null] is a valid row with only the first cell filled.
    const auto cell = [](const Json& v, std::optional<int>& out) {
        if (v.is_null()) return true;
        // The range is tested as long long, before the value is narrowed to int.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > engine::kMaxClassCount)
            return false;
        out = v.get<int>();
        return true;
    };
    for (const Json& r : *it) {
        engine::ClassRow row;
        // One bad row refuses the whole table, so a caller never gets rows back with some silently
        // missing. The size is tested first because r[0] and r[1] need both entries to exist.
        if (!r.is_array() || r.size() != 2 || !cell(r[0], row.both) || !cell(r[1], row.one)) return std::nullopt;
        rows.push_back(row);
    }
    return rows;
}

// A missing key and a value of another type both give an empty string, so callers cannot tell them
// from empty text.
std::string textIn(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Falls back to 0, also for a number written as 2.0, which the JSON parser holds as
// floating-point.
int intIn(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The columns chosen under "chosen": none when missing or null.
std::optional<engine::CountColumns> chosenIn(const Json& j) {
    const auto it = j.find("chosen");
    if (it == j.end() || !it->is_object()) return std::nullopt;
    // Uses -1 for a column that is missing or not a whole number, meaning not chosen.
    const auto column = [&](const char* key) {
        const auto c = it->find(key);
        return c != it->end() && c->is_number_integer() ? c->get<int>() : -1;
    };
    const auto h = it->find("header");
    const engine::CountColumns c{column("both"), column("one"), h != it->end() && h->is_boolean() && h->get<bool>()};
    // One chosen column is enough: {"both": 2} gives 2 and -1 without a header. With neither
    // chosen the result is none, the same as no choice at all.
    if (c.both < 0 && c.one < 0) return std::nullopt;
    return c;
}

}  // namespace

extern "C" {

void answer_class_limits() {
    put({{"maxRows", engine::kMaxClassRows},
         {"maxCount", engine::kMaxClassCount},
         {"maxFileBytes", engine::kMaxClassFileBytes},
         {"maxColumns", engine::kMaxChoosableColumns},
         {"headers", {engine::kBothHeader, engine::kOneHeader}}});
}

void answer_class_table(std::uint32_t size, int both, int one, int header) {
    // A negative column means not chosen. When both are negative this stays empty, and header is
    // then ignored.
    std::optional<engine::CountColumns> chosen;
    if (both >= 0 || one >= 0) chosen = engine::CountColumns{both, one, header != 0};
    put(engine::classTableJson(engine::readClassTable(input(size), chosen)));
}

void answer_class_file_kind(std::uint32_t size) {
    const engine::ClassFileKind k = engine::classFileKind(input(size));
    put({{"kind", engine::fileKindName(k)}});
}

// Only a refused cell is shown back, cut to its first 4096 bytes so that a huge cell is not copied
// whole into the answer. For the other kinds the shown text is empty.
void answer_count_cell(std::uint32_t size) {
    const engine::CellValue v = engine::readCountCell(input(size));
    const std::string_view text = input(size);
    put({{"kind", engine::cellKindName(v.kind)},
         {"count", v.count},
         {"shown",
          v.kind == engine::CellValue::Kind::Refused ? engine::shownCell(text.substr(0, 4096)) : std::string()}});
}

// Writes the file's plain text, not JSON. Unreadable input therefore gives an empty output instead
// of an error object.
void answer_class_file(std::uint32_t size) {
    const std::optional<Json> j = inputObject(size);
    const std::optional<engine::ClassRows> rows = j ? rowsIn(*j) : std::nullopt;
    output() = rows ? engine::formatClassTable(*rows) : std::string();
}

void answer_class_paste(std::uint32_t size) {
    const std::optional<Json> j = inputObject(size);
    const std::optional<engine::ClassRows> rows = j ? rowsIn(*j) : std::nullopt;
    if (!rows) return badInput();
    // A missing top or left counts as 0, so a paste without a position starts at the first row and
    // column.
    const engine::PastedRows p =
        engine::pasteIntoClassRows(*rows, intIn(*j, "top"), intIn(*j, "left"), textIn(*j, "text"), chosenIn(*j));
    put({{"outcome", engine::outcomeName(p.outcome)},
         {"rows", engine::classRowsJson(p.rows)},
         {"cell", p.cell},
         {"shownCell", engine::shownCell(p.cell)},
         {"line", p.line},
         {"table", engine::classTableJson(p.table)}});
}

void answer_class_take(std::uint32_t size) {
    const std::optional<Json> j = inputObject(size);
    const std::optional<engine::ClassRows> rows = j ? rowsIn(*j) : std::nullopt;
    if (!rows) return badInput();
    std::vector<int> earlier;
    // An entry that is no whole number becomes -1 instead of being dropped, which keeps each later
    // entry at its position in the list.
    if (const auto it = j->find("placed"); it != j->end() && it->is_array())
        for (const Json& v : *it) earlier.push_back(v.is_number_integer() ? v.get<int>() : -1);
    const engine::TakenRuns t = engine::takeRecordedRuns(*rows, textIn(*j, "text"), earlier);
    put({{"outcome", engine::outcomeName(t.outcome)},
         {"rows", engine::classRowsJson(t.rows)},
         {"placed", t.placed},
         {"added", t.added}});
}

// Reads the same text twice, once under each pair of names, and answers with both results. The
// text goes to readKeptRows unparsed, so there is no badInput answer here.
void answer_kept_class(std::uint32_t size) {
    const std::string_view text = input(size);
    Json j = Json::object();
    for (const auto& [name, countName] : {std::pair{"rows", "rowCount"}, std::pair{"saved", "savedCount"}})
        j[name] = engine::keptRowsJson(engine::readKeptRows(text, name, countName));
    put(j);
}

void answer_class_means(std::uint32_t size) {
    const std::optional<Json> j = inputObject(size);
    const std::optional<engine::ClassRows> rows = j ? rowsIn(*j) : std::nullopt;
    if (!rows) return badInput();
    std::vector<int> counts[2];
    // The modes are gathered separately and empty cells are skipped, so the lists can differ in
    // length. Rows [[3, null], [5, 2]] give 3 and 5 for both and only 2 for one, and an empty cell
    // never counts as 0 in a mean.
    for (const engine::ClassRow& r : *rows) {
        if (r.both) counts[0].push_back(*r.both);
        if (r.one) counts[1].push_back(*r.one);
    }
    const auto mean = [](const std::vector<int>& c) {
        // Without a mean the answer holds null, which keeps it apart from a true mean of 0.
        const std::optional<double> m = chart::classMean(c);
        return m ? Json(*m) : Json(nullptr);
    };
    put({{"both", mean(counts[0])},
         {"bothCounts", counts[0]},
         {"one", mean(counts[1])},
         {"oneCounts", counts[1]},
         {"runs", engine::classCountsJson(engine::classCounts(*rows))}});
}

}  // extern "C"
