// What must hold for any text found in the browser's store or the lab's kept
// session: the rows read within the limits and their findings consistent; a
// text that is a whole JSON object of good rows read exactly as JSON reads
// it, with no damage; the rows kept again read back the same; and the class
// store written and read back the same classes.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "class_data/class_json.h"
#include "class_data/class_store.h"
#include "class_data/kept_rows.h"
#include "tests/fuzz/class_runs_checks.h"
#include "tests/fuzz/class_table_checks.h"

namespace numora::fuzz {

// The rows a JSON text holds under "rows" when it is one object whose every
// entry there is a pair of counts or null and "rows" is spelt once: what
// the kept reader must read.
inline std::optional<engine::ClassRows> jsonRows(std::string_view text) {
    using namespace engine;
    if (text.find("\"rows\"") == std::string_view::npos || text.find("\"rows\"") != text.rfind("\"rows\""))
        return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("rows") || !j["rows"].is_array()) return std::nullopt;
    ClassRows rows;
    for (const nlohmann::json& e : j["rows"]) {
        if (!e.is_array() || e.size() != 2) return std::nullopt;
        ClassRow r;
        std::optional<int>* cells[] = {&r.both, &r.one};
        for (int i = 0; i < 2; ++i) {
            if (e[i].is_null()) continue;
            if (!e[i].is_number_integer() || e[i].get<long long>() < 0 || e[i].get<long long>() > kMaxClassCount)
                return std::nullopt;
            *cells[i] = e[i].get<int>();
        }
        rows.push_back(r);
    }
    if (rows.size() > static_cast<std::size_t>(kMaxClassRows)) return std::nullopt;
    return rows;
}

inline std::string checkKeptRows(std::string_view text) {
    using namespace engine;
    const KeptRows k = readKeptRows(text, "rows", "rowCount");
    if (const std::string b = rowsBroken(k.rows); !b.empty()) return b;
    if (k.blank && (k.found || !k.rows.empty() || k.damaged())) return "blank text with rows";
    if (!k.found && (!k.rows.empty() || k.unreadable || k.overLimit)) return "rows without an array";
    if (k.unreadableAt.size() > static_cast<std::size_t>(k.unreadable)) return "more places than unreadable entries";
    for (std::size_t i = 0; i < k.unreadableAt.size(); ++i)
        if (k.unreadableAt[i] < 1 || k.unreadableAt[i] > k.entries() ||
            (i > 0 && k.unreadableAt[i] <= k.unreadableAt[i - 1]))
            return "unreadable at " + std::to_string(k.unreadableAt[i]);
    if (const auto rows = jsonRows(text)) {
        if (k.rows != *rows) return "rows other than JSON reads";
        if (k.unreadable || k.cut || k.broken) return "whole JSON read as damaged";
    }

    const std::string kept = ClassJson{{"rows", classRowsJson(k.rows)}, {"rowCount", k.rows.size()}}.dump();
    const KeptRows back = readKeptRows(kept, "rows", "rowCount");
    if (back.rows != k.rows || back.damaged()) return "rows kept again read back differently";

    const ClassStore store = readClassStore(text);
    if (store.classes.size() > static_cast<std::size_t>(kMaxStoredClasses)) return "classes";
    if (store.current < 0 || (store.current > 0 && static_cast<std::size_t>(store.current) >= store.classes.size()))
        return "current " + std::to_string(store.current);
    for (const StoredClass& c : store.classes)
        for (const ClassRuns* runs : {&c.runs, &c.saved})
            if (const std::string b = runsBroken(*runs); !b.empty()) return "stored " + b;
    const ClassStore again = readClassStore(writeClassStore(store));
    if (again.classes != store.classes || again.current != store.current || again.damaged)
        return "the store written and read back differs";
    return {};
}

}  // namespace numora::fuzz
