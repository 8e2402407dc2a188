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
using answer_module::classRowsOf;
using answer_module::input;
using answer_module::Json;
using answer_module::output;
using answer_module::put;

extern "C" {

void answer_class_limits() {
    put({{"maxRows", engine::kMaxClassRows},
         {"maxCount", engine::kMaxClassCount},
         {"maxFileBytes", engine::kMaxClassFileBytes},
         {"maxColumns", engine::kMaxChoosableColumns},
         {"headers", {engine::kBothHeader, engine::kOneHeader}}});
}

void answer_class_table(std::uint32_t size, int both, int one, int header) {
    std::optional<engine::CountColumns> chosen;
    if (both >= 0 || one >= 0) chosen = engine::CountColumns{both, one, header != 0};
    put(engine::classTableJson(engine::readClassTable(input(size), chosen)));
}

void answer_class_file_kind(std::uint32_t size) {
    const engine::ClassFileKind k = engine::classFileKind(input(size));
    put({{"kind", engine::fileKindName(k)}});
}

void answer_count_cell(std::uint32_t size) {
    const engine::CellValue v = engine::readCountCell(input(size));
    const std::string_view text = input(size);
    put({{"kind", engine::cellKindName(v.kind)},
         {"count", v.count},
         {"shown",
          v.kind == engine::CellValue::Kind::Refused ? engine::shownCell(text.substr(0, 4096)) : std::string()}});
}

void answer_class_file(std::uint32_t rowCount) {
    output() = engine::formatClassTable(classRowsOf(input(rowCount * 8)));
}

void answer_class_paste(std::uint32_t rowCount, int top, int left, std::uint32_t textSize, int both, int one,
                        int header) {
    const std::string_view bytes = input(rowCount * 8 + textSize);
    std::optional<engine::CountColumns> chosen;
    if (both >= 0 || one >= 0) chosen = engine::CountColumns{both, one, header != 0};
    const engine::PastedRows p =
        engine::pasteIntoClassRows(classRowsOf(bytes.substr(0, rowCount * 8)), top, left,
                                   bytes.substr(std::min<std::size_t>(bytes.size(), rowCount * 8)), chosen);
    put({{"outcome", engine::outcomeName(p.outcome)},
         {"rows", engine::classRowsJson(p.rows)},
         {"cell", p.cell},
         {"shownCell", engine::shownCell(p.cell)},
         {"line", p.line},
         {"table", engine::classTableJson(p.table)}});
}

void answer_class_take(std::uint32_t rowCount, std::uint32_t placedCount, std::uint32_t textSize) {
    const std::string_view bytes = input(rowCount * 8 + placedCount * 4 + textSize);
    const std::size_t rowBytes = std::min<std::size_t>(bytes.size(), rowCount * 8);
    const std::size_t placedBytes = std::min<std::size_t>(bytes.size() - rowBytes, placedCount * 4);
    std::vector<int> earlier(placedBytes / 4);
    if (!earlier.empty()) std::memcpy(earlier.data(), bytes.data() + rowBytes, earlier.size() * 4);
    const engine::TakenRuns t =
        engine::takeRecordedRuns(classRowsOf(bytes.substr(0, rowBytes)), bytes.substr(rowBytes + placedBytes), earlier);
    put({{"outcome", engine::outcomeName(t.outcome)},
         {"rows", engine::classRowsJson(t.rows)},
         {"placed", t.placed},
         {"added", t.added}});
}

void answer_kept_class(std::uint32_t size) {
    const std::string_view text = input(size);
    Json j = Json::object();
    for (const auto& [name, countName] : {std::pair{"rows", "rowCount"}, std::pair{"saved", "savedCount"}})
        j[name] = engine::keptRowsJson(engine::readKeptRows(text, name, countName));
    put(j);
}

void answer_class_means(std::uint32_t rowCount) {
    std::vector<int> counts[2];
    for (const engine::ClassRow& r : classRowsOf(input(rowCount * 8))) {
        if (r.both) counts[0].push_back(*r.both);
        if (r.one) counts[1].push_back(*r.one);
    }
    const auto mean = [](const std::vector<int>& c) {
        const std::optional<double> m = chart::classMean(c);
        return m ? Json(*m) : Json(nullptr);
    };
    put({{"both", mean(counts[0])},
         {"bothCounts", counts[0]},
         {"one", mean(counts[1])},
         {"oneCounts", counts[1]},
         {"runs", engine::classCountsJson(engine::classCounts(classRowsOf(input(rowCount * 8))))}});
}

}  // extern "C"
