// The experiment core module's C interface (numora_wasm.cpp): the handlers
// the desktop window calls, as the web page calls them. Included by the
// module and by its native reference, so a changed signature fails to
// compile; the WebAssembly build exports exactly what is declared here
// (NUMORA_EXPORT). The module imports one function, numora_time_of_day
// (numora_wasm.cpp), the page's clock.
#pragma once

#include <cstdint>

#include "web/module_export.h"

extern "C" {

// The output of the latest call: its address and length in bytes.
const char* NUMORA_EXPORT(numora_out)();
std::uint32_t NUMORA_EXPORT(numora_out_size)();
// Room for an answer of size bytes (UTF-8), which the page writes before
// calling numora_entry_answer or numora_record_owner. Null, with the input
// emptied, for more than 64 KiB: no answer is longer.
char* NUMORA_EXPORT(numora_input)(std::uint32_t size);
// Starts the program: seeds the walk's random source and runs Form_Load.
void NUMORA_EXPORT(numora_load)(std::uint32_t seedHigh, std::uint32_t seedLow);
// "２人が動くとき" (mode 1) or "１人が動くとき" (mode -1): plays the cue and
// returns the first question to ask (0 to 3).
int NUMORA_EXPORT(numora_entry_begin)(int mode);
// The answer to the pending question, read from numora_input (a cancelled
// box answers with the empty text). Returns the next question, or -1 when
// the entry has ended, accepted or refused.
int NUMORA_EXPORT(numora_entry_answer)();
// The prompt, title and default text of question i (0 to 3), tab-separated.
void NUMORA_EXPORT(numora_question)(std::uint32_t i);
// "スタート", at the time of day the page's clock gives.
void NUMORA_EXPORT(numora_start)();
// "中止".
void NUMORA_EXPORT(numora_stop)();
// One tick of Timer1 (the dog) or Timer2 (Momotaro). Returns 0, or -1
// (doing nothing) for a timer other than 1 or 2.
int NUMORA_EXPORT(numora_tick)(int timer);
// The state record, for tests: the numbers tab-separated in the record's
// order, the times as the bits of their floats, then entryText.
void NUMORA_EXPORT(numora_state)();
// The record of the run that ended with the latest call as one row of text, once; else nothing.
void NUMORA_EXPORT(numora_run_record)();
// Whose the runs recorded from now on are: the input's size bytes of UTF-8,
// name, class and day, tab-separated. Returns 0, or -1 (changing nothing)
// for more than 1024 bytes or other than three fields.
int NUMORA_EXPORT(numora_record_owner)(std::uint32_t size);
// The trace of the latest run as JSON, once it has ended; nothing before.
void NUMORA_EXPORT(numora_run_trace)();
// The names of a record's cells, tab-separated.
void NUMORA_EXPORT(numora_run_record_header)();
// The name of the running run's mode; nothing while no run is on.
void NUMORA_EXPORT(numora_running_mode)();
// The run the form is set for: "placed" or "running", the mode's name and
// the starting points, tab-separated; nothing otherwise.
void NUMORA_EXPORT(numora_run_mode)();
// Whole 180-s runs with no page: the sum of the meeting counts over `runs`
// runs from one random source; -1 for another mode than 1 or -1, a point off
// the board, a start time outside the day or runs outside 0..100000.
std::int32_t NUMORA_EXPORT(numora_play_runs)(std::uint32_t seedHigh, std::uint32_t seedLow, float startTime, int mode,
                                             int momoX, int momoY, int dogX, int dogY, int runs);

}  // extern "C"
