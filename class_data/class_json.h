// The class's data as JSON (nlohmann), in one vocabulary for the answer
// page's module, the class store and the tests' shared tables:
//   run:    {"mode": "both" | "one", "meetings": n, "who": "", "momo": [x, y] | null,
//            "dog": [x, y] | null, "seconds": n | null, "finished": bool | null,
//            "dogTicks": n | null, "momoTicks": n | null, "className": "", "day": "",
//            "id": "", "included": bool, "firstMeetingTicks": n (only where known)}
//   class:  {"name": "", "day": ""}
//   check:  {"flags": [{"flag": "stopped" | "otherStart" | "missingTicks" | "implausible",
//            "reason": English source, "args": ["…"]}], "counted": bool}
//   figures: {"both": {"counted", "leftOut", "mean" (null with none), "counts"},
//             "one": {…}, "flagged", "included"}
//   rules:  {"momo": [x, y], "dog": [x, y], "bothTicks": [dog, momo], "oneTicks": [dog, momo],
//            "maxBoth": n, "maxOne": n}
// Readers never throw: a value of the wrong type or out of range is not
// read (runFromJson gives none), as the WebAssembly build has no exceptions.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "class_data/class_counts.h"
#include "class_data/class_run.h"
#include "class_data/class_runs.h"
#include "class_data/kept_rows.h"
#include "class_data/run_checks.h"

namespace numora::engine {

using ClassJson = nlohmann::ordered_json;

ClassJson runJson(const ClassRun& run);
ClassJson runsJson(const ClassRuns& runs);
// A run from its JSON: none unless mode and meetings read and every field
// present has its type and range (points on the board, counts 0 to
// kMaxClassCount, ticks and seconds from 0).
std::optional<ClassRun> runFromJson(const ClassJson& j);
// The runs of an array, leaving out (and counting in unreadable, when given)
// the entries that are no run; an empty list for anything but an array.
ClassRuns runsFromJson(const ClassJson& j, int* unreadable = nullptr);

ClassJson classInfoJson(const ClassInfo& info);
ClassInfo classInfoFromJson(const ClassJson& j);  // missing or wrong fields empty

ClassJson checkJson(const RunCheck& check);
ClassJson figuresJson(const ClassFigures& figures);
ClassJson rulesJson(const CheckRules& rules);
// Rules from JSON: none unless momo and dog are points on the board; the
// other fields default to checkRules(momo, dog)'s where missing.
std::optional<CheckRules> rulesFromJson(const ClassJson& j);

// Rows of two counts: [[both, one], …], null for an empty cell.
ClassJson classRowsJson(const ClassRows& rows);
// A table as the chooser shows it: {"error", "rows", "line", "cell",
// "shownCell", "columnCount", "preview", "naming", "likely": {"both",
// "one", "header"}, "repeatedHeaders"}.
ClassJson classTableJson(const ClassTable& table);

// A whole reading: {"error", "runs", "format", "columns": {…}, "delimiter",
// "repeatedHeaders", "class", "line", "cell", "shownCell", "table":
// classTableJson}.
ClassJson readRunsJson(const ReadRuns& read);
// The class's counts of each mode: {"both": {"runs", "relative", "mean"
// (null: none)}, "one": {…}, "pairs", "oneAsOftenOrMore" (null without pairs)}.
ClassJson classCountsJson(const ClassCounts& counts);
// One array of the page's kept store as read: {"rows", "unreadable",
// "unreadableAt", "overLimit", "entries", "statedCount" (null: none),
// "found", "cut", "broken", "blank", "damaged"}.
ClassJson keptRowsJson(const KeptRows& kept);

}  // namespace numora::engine
