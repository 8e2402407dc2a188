/*
 * Appends a record's runs to the class's rows without taking again those an earlier call placed.
 * The caller hands back the placed list of that call as earlier, matched to the runs by index.
 */
#include "class_data/taken_runs.h"

#include <cstddef>

namespace numora::engine {

TakenRuns takeRecordedRuns(const ClassRows& rows, std::string_view recordText, std::span<const int> earlier) {
    using O = TakenRuns::Outcome;
    TakenRuns t;
    t.rows = rows;
    // Pasting into an empty table lets the record be read by the same rules as a teacher's paste.
    const PastedRows record = pasteIntoClassRows({}, 0, 0, recordText);
    if (record.outcome != PastedRows::Outcome::Pasted) {
        t.outcome = record.outcome == PastedRows::Outcome::TooManyRows ? O::TooManyRows : O::BadRecord;
        return t;
    }
    const ClassRows& runs = record.rows;
    if (runs.empty()) return t;
    // A row holds one run at most: two runs placed in one row (a record
    // cleared and written again) leave the second to be taken.
    std::vector<bool> claimed(rows.size(), false);
    std::vector<std::size_t> fresh;
    t.placed.assign(runs.size(), -1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int at = i < earlier.size() ? earlier[i] : -1;
        // A run counts as taken while its row still holds the same pair; if that row was edited or
        // removed, the run is appended anew.
        const bool held = at >= 0 && static_cast<std::size_t>(at) < rows.size() &&
                          !claimed[static_cast<std::size_t>(at)] && rows[static_cast<std::size_t>(at)] == runs[i];
        if (held) {
            claimed[static_cast<std::size_t>(at)] = true;
            t.placed[i] = at;
        } else {
            fresh.push_back(i);
        }
    }
    if (fresh.empty()) {
        t.outcome = O::AlreadyTaken;
        return t;
    }
    // Checked before anything is appended, so a refusal returns the rows unchanged: all fresh runs
    // fit or none is added.
    if (rows.size() + fresh.size() > static_cast<std::size_t>(kMaxClassRows)) {
        t.outcome = O::TooManyRows;
        t.placed.clear();
        return t;
    }
    for (const std::size_t i : fresh) {
        t.placed[i] = static_cast<int>(t.rows.size());
        t.rows.push_back(runs[i]);
    }
    t.added = static_cast<int>(fresh.size());
    t.outcome = O::Taken;
    return t;
}

std::string_view outcomeName(TakenRuns::Outcome outcome) {
    using O = TakenRuns::Outcome;
    switch (outcome) {
    case O::Taken: return "taken";
    case O::AlreadyTaken: return "alreadyTaken";
    case O::NoRuns: return "noRuns";
    case O::BadRecord: return "badRecord";
    case O::TooManyRows: return "tooManyRows";
    }
    return "noRuns";
}

}  // namespace numora::engine
