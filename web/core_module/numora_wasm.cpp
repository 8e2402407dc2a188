// The experiment's core as the web page sees it: a handful of extern "C"
// functions over the same handlers the desktop window calls. WebAssembly has
// neither a local clock nor entropy of its own: the page hands in the random
// seed, and gives the time of day (local, seconds since midnight) as a
// function the module imports and calls whenever a handler reads the clock.
//
// Every call that performs handlers leaves their control operations in the
// output buffer, one per line, fields separated by tabs:
//   text <Label> <text>      enable <Control>     disable <Control>
//   show <Picture>           hide <Picture>       move <Picture> <x> <y>
//   cue <file name>
// The page applies them in order; it decides nothing itself.
//
// An input box in a browser does not block, so the entry of the starting
// points is replayed: each answer the user gives is added to the list and the
// entry procedure runs again on a copy of the state with the answers so far.
// When it asks for one more answer than the list holds, the copy is dropped
// and the page opens that question's box; when it ends without asking, the
// copy becomes the state. The procedure depends only on the state and the
// answers, so every replay repeats the one before it, and only operations not
// yet handed out are handed out.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/control_panel.h"
#include "simulation/headless_run.h"
#include "simulation/readouts.h"
#include "simulation/run_control.h"
#include "simulation/run_record.h"
#include "simulation/run_trace.h"
#include "simulation/run_trace_json.h"
#include "web/core_module/numora_module.h"

// The page's clock: seconds since local midnight, with fractions.
extern "C" [[clang::import_module("env"), clang::import_name("numora_time_of_day")]] float numora_time_of_day();

namespace numora {
namespace {

struct Core {
    SimulationState state;
    RunEnds runEnds;     // sees every operation handed out
    ControlPanel panel;  // so does the panel, which tells a placed run from a running one
    MixingRandom random;
    TraceRecorder trace;              // the latest run's, for the class's hand-in
    std::string out;                  // what the latest call handed out
    std::string input;                // the page writes an answer's UTF-8 here
    std::uint64_t seed = 0;           // as numora_load was given it, for the runs' identities
    std::uint32_t runNumber = 0;      // runs recorded since numora_load
    std::string who, className, day;  // what the records say of whose runs they are

    // The entry in progress.
    bool entering = false;
    std::int16_t entryMode = kNoMode;
    std::vector<std::string> answers;
    std::size_t opsHandedOut = 0;
};

Core& core() {
    static Core c;
    return c;
}

void serialize(std::string& out, const Operation& op) {
    std::visit(Overloaded{[&](const SetText& o) {
                              out += "text\t" + std::string(controlName(o.label)) + "\t" + labelText(op);
                          },
                          [&](const ClearText& o) { out += "text\t" + std::string(controlName(o.label)) + "\t"; },
                          [&](const Enable& o) { out += "enable\t" + std::string(controlName(o.control)); },
                          [&](const Disable& o) { out += "disable\t" + std::string(controlName(o.control)); },
                          [&](const Show& o) { out += "show\t" + std::string(controlName(o.picture)); },
                          [&](const Hide& o) { out += "hide\t" + std::string(controlName(o.picture)); },
                          [&](const Move& o) {
                              out += "move\t" + std::string(controlName(o.picture)) + "\t" + std::to_string(o.x) +
                                     "\t" + std::to_string(o.y);
                          },
                          [&](const PlayCue& o) { out += "cue\t" + std::string(cueFileName(o.cue)); }},
               op);
    out += '\n';
    core().runEnds(op);
    core().panel(op);
}

auto toOut() {
    return [](const Operation& op) { serialize(core().out, op); };
}

// The clock the handlers read: the page's, read afresh at every reading.
struct PageClock {
    float now() const { return numora_time_of_day(); }
};

// Hands out the recorded answers; past them, notes which question is
// pending and answers with the empty text, which ends the procedure.
class ReplayedAnswers final : public InputBox {
public:
    explicit ReplayedAnswers(const std::vector<std::string>& answers) : answers_(answers) {}
    std::string ask(const Question&) override {
        if (next_ < answers_.size()) return answers_[next_++];
        if (pending_ < 0) pending_ = static_cast<int>(next_);
        return {};
    }
    int pending() const { return pending_; }

private:
    const std::vector<std::string>& answers_;
    std::size_t next_ = 0;
    int pending_ = -1;
};

// Runs the entry with the answers so far; returns the pending question or -1
// once the entry has ended (accepted or refused).
int replayEntry() {
    Core& c = core();
    SimulationState copy = c.state;
    ReplayedAnswers input(c.answers);
    std::vector<Operation> ops;
    std::size_t opsBeforePending = 0;
    enterStartingPoints(copy, c.entryMode, input, [&](const Operation& op) {
        if (input.pending() < 0) opsBeforePending = ops.size() + 1;
        ops.push_back(op);
    });
    c.out.clear();
    const std::size_t end = input.pending() < 0 ? ops.size() : opsBeforePending;
    for (std::size_t i = c.opsHandedOut; i < end; ++i) serialize(c.out, ops[i]);
    c.opsHandedOut = end;
    if (input.pending() >= 0) return input.pending();
    c.state = copy;
    c.entering = false;
    return -1;
}

void appendField(std::string& out, std::string_view field) {
    out.append(field);
    out += '\t';
}

}  // namespace
}  // namespace numora

using namespace numora;

extern "C" {

// The output of the latest call: its address and length in bytes.
const char* numora_out() { return core().out.data(); }
std::uint32_t numora_out_size() { return static_cast<std::uint32_t>(core().out.size()); }

// Room for an answer of size bytes (UTF-8), which the page writes before
// calling numora_entry_answer.
// Null, with the input emptied, for more than 64 KiB: no answer is longer.
char* numora_input(std::uint32_t size) {
    if (size > (64u << 10)) {
        core().input.clear();
        return nullptr;
    }
    core().input.assign(size, '\0');
    return core().input.data();
}

// Starts the program: seeds the walk's random source and runs Form_Load.
void numora_load(std::uint32_t seedHigh, std::uint32_t seedLow) {
    Core& c = core();
    c.state = SimulationState{};
    c.seed = (static_cast<std::uint64_t>(seedHigh) << 32) | seedLow;
    c.random = MixingRandom(c.seed);
    c.runNumber = 0;
    c.entering = false;
    c.trace = TraceRecorder{};
    c.out.clear();
    Form_Load(c.state, toOut());
}

// "２人が動くとき" (mode 1) or "１人が動くとき" (mode -1): plays the cue and
// returns the first question to ask (0 to 3).
int numora_entry_begin(int mode) {
    Core& c = core();
    c.entering = true;
    c.entryMode = mode == kOneMoves ? kOneMoves : kBothMove;
    c.answers.clear();
    c.opsHandedOut = 0;
    return replayEntry();
}

// The answer to the pending question, read from numora_input (a cancelled
// box answers with the empty text). Returns the next question, or -1 when
// the entry has ended, accepted or refused.
int numora_entry_answer() {
    Core& c = core();
    if (!c.entering) {
        c.out.clear();
        return -1;
    }
    c.answers.push_back(c.input);
    return replayEntry();
}

// The prompt, title and default text of question i (0 to 3), tab-separated.
void numora_question(std::uint32_t i) {
    Core& c = core();
    c.out.clear();
    if (i >= entryQuestions().size()) return;
    const Question& q = entryQuestions()[i];
    appendField(c.out, q.prompt);
    appendField(c.out, q.title);
    c.out.append(q.defaultText);
}

// "スタート", at the time of day the page's clock gives.
void numora_start() {
    Core& c = core();
    c.out.clear();
    const float now = numora_time_of_day();
    c.trace.started(c.state, c.random.state(), now);
    Command5_Click(c.state, now, toOut());
}

// "中止".
void numora_stop() {
    Core& c = core();
    c.out.clear();
    if (c.runEnds.running()) c.trace.stopped();
    Command4_Click(c.state, toOut());
    if (!c.runEnds.running()) c.trace.ended(c.state);
}

// One tick of Timer1 (the dog) or Timer2 (Momotaro), which reads the page's
// clock for its tick time and again for its reseed.
// Returns 0, or -1 (doing nothing) for a timer other than 1 or 2.
int numora_tick(int timer) {
    Core& c = core();
    c.out.clear();
    if (timer != 1 && timer != 2) return -1;
    PageClock clock;
    c.runEnds.ticked(timer == 1 ? Control::Timer1 : Control::Timer2);
    c.trace.tick(c.state, timer == 1 ? Walker::Dog : Walker::Momotaro, clock, c.random, toOut());
    if (!c.runEnds.running()) c.trace.ended(c.state);
    return 0;
}

// The state record, for tests: the numbers tab-separated in the record's
// order, the times as the bits of their floats, then entryText.
void numora_state() {
    Core& c = core();
    const SimulationState& s = c.state;
    c.out.clear();
    for (const int v : {s.dogStartX, s.dogStartY, s.momoStartX, s.momoStartY, s.dogX, s.dogY, s.momoX, s.momoY,
                        s.walkMode, s.meetCount})
        appendField(c.out, std::to_string(v));
    for (const float t : {s.runStartTime, s.dogTickTime, s.momoTickTime})
        appendField(c.out, std::to_string(std::bit_cast<std::uint32_t>(t)));
    c.out += s.entryText;
}

// The record of the run that ended with the latest call (中止, or the
// finishing ticks) as one row of text (see runRecordRow), once; else nothing.
void numora_run_record() {
    Core& c = core();
    c.out.clear();
    if (!c.runEnds.endedSinceLastLook()) return;
    RunRecord r = runRecord(c.state, c.runEnds);
    r.who = c.who;
    r.className = c.className;
    r.day = c.day;
    r.id = runIdentity(c.seed, c.runNumber++);
    c.out = runRecordRow(r);
}

// Whose the runs recorded from now on are: the input's size bytes of UTF-8,
// the student's name, the class's name and its day (YYYY-MM-DD), separated
// by tabs (each may be empty). Returns 0, or -1 (changing nothing) for more
// than 1024 bytes or other than three fields.
int numora_record_owner(std::uint32_t size) {
    Core& c = core();
    c.out.clear();
    if (size > 1024 || size > c.input.size()) return -1;
    const std::string_view text = std::string_view(c.input).substr(0, size);
    const std::size_t a = text.find('\t');
    const std::size_t b = a == std::string_view::npos ? a : text.find('\t', a + 1);
    if (b == std::string_view::npos || text.find('\t', b + 1) != std::string_view::npos) return -1;
    c.who = text.substr(0, a);
    c.className = text.substr(a + 1, b - a - 1);
    c.day = text.substr(b + 1);
    return 0;
}

// The trace of the latest run as JSON (docs/class-protocol.md), once it has
// ended; nothing while it is on or before the first run: what the class
// server plays again before it accepts the run.
void numora_run_trace() {
    Core& c = core();
    c.out.clear();
    if (c.trace.complete()) c.out = runTraceJson(c.trace.trace());
}

// The names of a record's cells, tab-separated.
void numora_run_record_header() { core().out = runRecordHeader(); }

// The name of the running run's mode; nothing while no run is on.
void numora_running_mode() {
    Core& c = core();
    c.out.clear();
    if (c.runEnds.running()) c.out = modeName(c.state.walkMode);
}

// The run the form is set for, as soon as the entry is accepted and while it
// runs: "placed" (スタート starts it) or "running", the mode's name and the
// starting points (Momotaro's x, y, the dog's x, y), tab-separated; nothing
// otherwise.
void numora_run_mode() {
    Core& c = core();
    c.out.clear();
    const RunState state = c.runEnds.running() ? RunState::Running : c.panel.runState();
    if (state != RunState::Placed && state != RunState::Running) return;
    const std::string_view name = modeName(c.state.walkMode);
    if (name.empty()) return;
    c.out.append(state == RunState::Placed ? "placed" : "running").append("\t").append(name);
    for (const int v : {c.state.momoStartX, c.state.momoStartY, c.state.dogStartX, c.state.dogStartY})
        c.out.append("\t").append(std::to_string(v));
}

// Whole 180-s runs with no page, as the headless run plays them: for the
// tests against the native build and for the benchmark. Returns the sum of
// the meeting counts over `runs` runs from one random source; -1 for another
// mode than 1 or -1, a point off the board, a start time outside the day or
// runs outside 0..100000.
std::int32_t numora_play_runs(std::uint32_t seedHigh, std::uint32_t seedLow, float startTime, int mode, int momoX,
                              int momoY, int dogX, int dogY, int runs) {
    const auto onBoard = [](int v) { return v >= kLatticeMin && v <= kLatticeMax; };
    if ((mode != kBothMove && mode != kOneMoves) || !onBoard(momoX) || !onBoard(momoY) || !onBoard(dogX) ||
        !onBoard(dogY) || !(startTime >= 0.0f && startTime < kSecondsPerDay) || runs < 0 || runs > 100000)
        return -1;
    MixingRandom random((static_cast<std::uint64_t>(seedHigh) << 32) | seedLow);
    std::int32_t total = 0;
    for (int i = 0; i < runs; ++i) {
        SimulationState s = placedState(mode == kOneMoves ? kOneMoves : kBothMove, {momoX, momoY}, {dogX, dogY});
        total += playRun(s, random, {startTime, TickOrder::DogFirst}).meetCount;
    }
    return total;
}

}  // extern "C"
