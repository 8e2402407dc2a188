// What must hold for any bytes opened as a class's file or pasted into its
// table: rows within the limits, a refusal that changes nothing, the file
// kind agreeing with the reader, the chooser's offer resolving what it
// offers, and the lab's file read back to the same rows.
#pragma once

#include <string>
#include <string_view>

#include "class_data/class_table.h"

namespace numora::fuzz {

inline std::string rowsBroken(const engine::ClassRows& rows) {
    using namespace engine;
    if (rows.size() > static_cast<std::size_t>(kMaxClassRows)) return "rows " + std::to_string(rows.size());
    for (const ClassRow& r : rows)
        for (const std::optional<int>& v : {r.both, r.one})
            if (v && (*v < 0 || *v > kMaxClassCount)) return "count " + std::to_string(*v);
    return {};
}

inline std::string checkClassTable(std::string_view text) {
    using namespace engine;
    const ClassTable t = readClassTable(text);
    if (const std::string b = rowsBroken(t.rows); !b.empty()) return b;
    if (t.error != ClassTableError::None && !t.rows.empty()) return "rows beside the refusal";
    for (const ClassRow& r : t.rows)
        if (!r.both && !r.one) return "an empty row read";
    if (t.preview.size() > 8) return "preview rows";
    for (const auto& row : t.preview) {
        if (row.size() > static_cast<std::size_t>(kMaxChoosableColumns)) return "preview cells";
        for (const std::string& cell : row)
            if (cell.size() > 40 && !(cell.size() <= 43 && cell.ends_with("…"))) return "preview cell " + cell;
    }
    if (classFileKind(text) != ClassFileKind::Text && t.error != ClassTableError::NotText &&
        t.error != ClassTableError::TooLarge)
        return "no text read as a table";
    if (t.error == ClassTableError::NeedsColumns &&
        readClassTable(text, t.likely).error == ClassTableError::NeedsColumns)
        return "the offered columns still need choosing";
    if (t.error == ClassTableError::None) {
        const std::string file = formatClassTable(t.rows);
        if (classFileKind(file) != ClassFileKind::Text) return "the lab's file is no text";
        const ClassTable back = readClassTable(file);
        if (back.error != ClassTableError::None || back.rows != t.rows) return "the lab's file read back differs";
        const PastedRows pasted = pasteIntoClassRows({}, 0, 0, file);
        if (pasted.outcome != PastedRows::Outcome::Pasted || pasted.rows != t.rows)
            return "the lab's file pasted differs";
    }

    // The same text pasted into the rows it gave, from their middle.
    const int top = static_cast<int>(t.rows.size() / 2), left = static_cast<int>(text.size() % 2);
    const PastedRows p = pasteIntoClassRows(t.rows, top, left, text);
    if (p.outcome == PastedRows::Outcome::Pasted) {
        if (const std::string b = rowsBroken(p.rows); !b.empty()) return "pasted " + b;
        if (p.rows.size() < t.rows.size()) return "rows lost in a paste";
        for (int i = 0; i < top; ++i)
            if (p.rows[i] != t.rows[i]) return "a row above the paste changed";
    }
    if (p.outcome == PastedRows::Outcome::NeedsColumns &&
        pasteIntoClassRows(t.rows, top, left, text, p.table.likely).outcome == PastedRows::Outcome::NeedsColumns)
        return "the offered columns still need choosing in a paste";
    return {};
}

}  // namespace numora::fuzz
