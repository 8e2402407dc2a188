// The answer module's C interface: the answer's engine as the web page's
// worker sees it, over the same plain C++ that numora-stats and numora-lab
// use. Included by the module's sources and by its native reference, so a
// changed signature fails to compile on both sides; the WebAssembly build
// exports exactly what is declared here (NUMORA_EXPORT).
//
// Every call leaves its result in the output buffer (answer_out,
// answer_out_size), as one JSON object unless said otherwise; numbers are
// written with 17 significant digits, so a double comes back as the very
// same double. Points outside 0..10 are taken at the nearest edge. A call
// given arguments no page passes answers {"error": "badArguments"}; a call
// that reads JSON input that is not the JSON asked for, or a size beyond the
// input, answers {"error": "badInput"}; no call traps. Built without threads
// in the browser: the worker is the thread.
#pragma once

#include <cstdint>

#include "web/module_export.h"

extern "C" {

// The latest call's output.
const char* NUMORA_EXPORT(answer_out)();
std::uint32_t NUMORA_EXPORT(answer_out_size)();
// Room for size bytes of input, for the calls that read it; the bytes stay
// until the next answer_input. Null, with the input emptied, for more than
// the module gives room for (module_buffers.h).
char* NUMORA_EXPORT(answer_input)(std::uint32_t size);

// The exact figures of both modes (the seconds to the first meeting among
// them), their comparison, the conclusion the rule chose and why it comes
// out so (engine/answer_json.h).
void NUMORA_EXPORT(answer_figures)(int momoX, int momoY, int dogX, int dogY);
// Every dog start: meetings per run, steps, their ratio and the faster per step.
void NUMORA_EXPORT(answer_map)(int momoX, int momoY);
// Runs first..first+count-1 of both modes, as counts of runs per number of
// meetings. Run i of each mode draws from the stream of (seed, mode, i), as
// in numora-stats, so a race played in slices of any size counts the same
// runs. At most ten million runs in one call, never past run 2^32 - 1.
void NUMORA_EXPORT(answer_race)(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t first, std::uint32_t count,
                                int momoX, int momoY, int dogX, int dogY);
// The same runs played at a pace the class can watch, from run `run` on.
// now: the page's clock in milliseconds (any origin, never going back);
// speed: 0, 1 or 2 for one, ten or a hundred clock steps per 200 ms;
// resumed: the race was paused (or played whole runs) since the last call,
// so the time in between owes no steps. Another seed, other points or a run
// other than the one under way starts that run afresh. The runs finished in
// this call are counted as answer_race counts them, then "lanes": for each
// mode [momo x, momo y, dog x, dog y, seconds into the run, meetings so far],
// and "run": the run now under way.
void NUMORA_EXPORT(answer_race_watch)(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t run, int speed,
                                      double now, int resumed, int momoX, int momoY, int dogX, int dogY);
// Every run of the race so far, counted as answer_race counts a slice: the
// tally that answer_race and answer_race_watch add their runs to, afresh for
// another seed, other points or a race from run 0.
void NUMORA_EXPORT(answer_race_tally)();
// Of the lab's number of simulated pairs of runs, the share in which waiting
// met as often or more often, and the number of pairs; and the exact
// distributions of meetings per run of both modes with the share from them.
void NUMORA_EXPORT(answer_paired_share)(int momoX, int momoY, int dogX, int dogY);
// The axis ticks the charts use.
void NUMORA_EXPORT(answer_ticks)(double low, double high, int maxIntervals, int wholeNumbers);

// The charts' words in English, an array in the order answer_chart_words takes them.
void NUMORA_EXPORT(answer_chart_sources)();
// The charts' words in the reader's language, one a line (the input), for
// every chart after; an empty line keeps the English. Outputs nothing.
void NUMORA_EXPORT(answer_chart_words)(std::uint32_t size);
// The expected values' bars as SVG (NaN: still being computed); the output
// is the SVG's text. So are those of every answer_chart_ call below.
void NUMORA_EXPORT(answer_chart_bars)(double both, double one, double width, double height, double fontSize);
// The map as SVG, from the map answer_map made for this Momotaro (made now if it was not).
void NUMORA_EXPORT(answer_chart_map)(int momoX, int momoY, int dogX, int dogY, double width, double height,
                                     double fontSize);
// The lattice point under (x, y) of the last map drawn, as [x, y], or null off its grid.
void NUMORA_EXPORT(answer_chart_map_point)(double x, double y);
// The map answer_map made for this Momotaro kept as the input holds it: for
// each cell (y * 11 + x) meetings per run both, one and steps both, one as
// float64, so that a thread draws the map another computed. Outputs nothing.
void NUMORA_EXPORT(answer_map_keep)(int momoX, int momoY);
// The histogram as SVG, from the input's JSON: {"runsBoth", "runsOne":
// runs per count of meetings, "classBoth", "classOne": the class's counts
// (each missing: none), "expected": [both, one] (null: still being
// computed; missing: none)}. Anything but whole numbers in range answers
// badArguments.
void NUMORA_EXPORT(answer_chart_histogram)(std::uint32_t size, double width, double height, double fontSize);
// The class's runs against the theory as SVG, from the input's JSON:
// {"theoryBoth", "theoryOne": the theory's chances per count, "expected":
// [both, one] | null, "theoryShare": the theory's paired share | null,
// "theoryExact": false for the race's runs standing in, "rows": the class's
// rows [[both, one]…], null for an empty cell}; the handout's "classRuns"
// is the same.
void NUMORA_EXPORT(answer_chart_class)(std::uint32_t size, double width, double height, double fontSize);
// The one-page handout as SVG, from the input's JSON: its texts, the
// figures of the bars, and the class's runs against the theory.
void NUMORA_EXPORT(answer_chart_handout)(std::uint32_t size, double width, double height, double fontSize);

// The class's table (class_data/class_table.h). Rows come in as JSON,
// "rows": [[both, one]…] as classRowsJson writes them (null for an empty
// cell); input that is no such object answers {"error": "badInput"}.
//
// The table's limits and the lab's file headers.
void NUMORA_EXPORT(answer_class_limits)();
// The class's rows read from the input's UTF-8 text, or the reason for a
// refusal; both and one < 0 find the count columns by their names, one of
// them < 0 reads no column of that mode; with the first rows and the likely
// columns, to choose from when they are not named.
void NUMORA_EXPORT(answer_class_table)(std::uint32_t size, int both, int one, int header);
// What a file's bytes (the input) are before they are decoded: text, a workbook, a binary.
void NUMORA_EXPORT(answer_class_file_kind)(std::uint32_t size);
// One typed cell (the input) read as a count.
void NUMORA_EXPORT(answer_count_cell)(std::uint32_t size);
// The lab's own file of the input's {"rows"}; the output is the file's
// bytes, not JSON (nothing for bad input).
void NUMORA_EXPORT(answer_class_file)(std::uint32_t size);
// {"rows", "top", "left", "text", "chosen": {"both", "one", "header"} | null}:
// cells copied from a spreadsheet (text) pasted into the rows from row top,
// column left, read as a file is read; without chosen columns the cells go
// by their names or as they stand; with what a chooser shows when the cells
// cannot be placed with certainty.
void NUMORA_EXPORT(answer_class_paste)(std::uint32_t size);
// {"rows", "placed", "text"}: the experiment's record of runs (text) taken
// into the rows, each run once (placed: where the last taking put each run):
// the rows after it and where each run is now.
void NUMORA_EXPORT(answer_class_take)(std::uint32_t size);
// The page's kept store (the input's JSON text: "rows" and "saved", with
// "rowCount" and "savedCount") read as far as it can be: for each array the
// rows kept and what was left out.
void NUMORA_EXPORT(answer_kept_class)(std::uint32_t size);
// The class's mean of each mode over the input's {"rows"}, null with none, and
// each mode's counts; "runs": each mode's n, relative frequencies and mean,
// the pairs and the share of them in which waiting met as often or more
// (null without pairs).
void NUMORA_EXPORT(answer_class_means)(std::uint32_t size);

// The class's runs as data (class_data/), in the vocabulary of
// class_data/class_json.h. Each takes its input as JSON text written
// through answer_input (size bytes).
//
// {"text", "chosen": {"both", "one", "header"} | null} -> the reading (readRunsJson)
void NUMORA_EXPORT(answer_class_runs_read)(std::uint32_t size);
// {"runs": [run…], "rules": {"momo", "dog"} (the rest of rulesJson optional)}
// -> {"rules", "checks": [check…], "figures"}
void NUMORA_EXPORT(answer_class_runs_check)(std::uint32_t size);
// {"runs", "text", "replace", "addRepeated", "mode": "both" | "one", "chosen"}
// -> {"outcome", "runs", "added", "alreadyThere", "removed", "read"}
void NUMORA_EXPORT(answer_class_runs_paste)(std::uint32_t size);
// {"runs", "text", "class": {"name", "day"} (optional: only that class's
// runs)} -> {"outcome", "runs", "added", "alreadyTaken"}
void NUMORA_EXPORT(answer_class_runs_take)(std::uint32_t size);
// {"class": {"name", "day"}, "runs", "delimiter": "," | "\t"} -> the class
// file's bytes (not JSON); nothing on bad input
void NUMORA_EXPORT(answer_class_runs_file)(std::uint32_t size);
// {"name", "day", "tabSeparated"} -> {"title", "fileName", "validDay"}
void NUMORA_EXPORT(answer_class_name)(std::uint32_t size);
// the store's text -> {"classes": [{"name", "day", "runs", "saved",
// "unsaved"}], "current", "blank", "older", "damaged", "unreadableRuns",
// "unreadableClasses"}
void NUMORA_EXPORT(answer_class_store_read)(std::uint32_t size);
// {"classes": [{"name", "day", "runs", "saved"}], "current"} -> the store's text (a JSON object)
void NUMORA_EXPORT(answer_class_store_write)(std::uint32_t size);
// Every flag reason's English source, an array.
void NUMORA_EXPORT(answer_class_flag_sources)();
// -> {"mode", "momo", "dog", "chance": [P(0)…P(maxCount)], "beyond", "mean",
// "plausibleMaximum"}; badArguments for another mode (1 or -1), a point off
// the board or maxCount outside 1..1000
void NUMORA_EXPORT(answer_meetings_distribution)(int mode, int momoX, int momoY, int dogX, int dogY, int maxCount);
// How far the mean of `runs` runs may lie from the exact value by chance
// (engine/mean_spread.h) -> {"runs", "exact", "deviation", "halfWidth",
// "classMean", "within"} (classMean NaN: none, then null and null);
// badArguments as above, or for runs below 1
void NUMORA_EXPORT(answer_mean_spread)(int mode, int momoX, int momoY, int dogX, int dogY, int runs, double classMean);

}  // extern "C"
