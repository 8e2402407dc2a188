// A finished or stopped run as a class writes it down, and the text a
// spreadsheet (or the answer's class table) takes it in: one row of
// tab-separated cells per run, the meetings first, in the column of the run's
// mode, so that rows pasted into a table of the two counts land in the right
// column and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/control_panel.h"
#include "simulation/operations.h"
#include "simulation/state.h"

namespace numora {

// The mode's name, a meeting's mark (kBothMoveMet, kOneMovesMet) taken as its
// mode; empty for kNoMode and any other value.
std::string_view modeName(std::int16_t walkMode);

struct RunRecord {
    std::int16_t mode = kNoMode;  // kBothMove or kOneMoves
    LatticePoint momo;            // the starting points
    LatticePoint dog;
    std::int32_t meetings = 0;
    std::int32_t seconds = 0;  // as the elapsed read-out last showed them
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// The run s holds: its mode, starting points and count, and the whole seconds
// of whichever walker ticked last (0 before either has ticked in this run).
// mode is kNoMode when s holds no mode.
RunRecord runRecord(const SimulationState& s);

// The cells' names: 「２人が動くとき」「１人が動くとき」, the starting points'
// four coordinates, 「秒」; tab-separated, no line end.
std::string runRecordHeader();

// One run: its meetings under its mode's name, the other count empty, then
// the coordinates and the seconds; tab-separated, no line end. A record of
// neither mode has both counts empty.
std::string runRecordRow(const RunRecord& r);

// Watches the operations for the end of a run: a run is on while either timer
// ticks, and it ends when both are off again (中止, or the finishing ticks).
class RunEnds {
public:
    void apply(const Operation& op) { timers_.apply(op); }
    void operator()(const Operation& op) { apply(op); }
    bool running() const { return timers_.isEnabled(Control::Timer1) || timers_.isEnabled(Control::Timer2); }
    // True once for each run that was running at the previous look and is
    // over now; false otherwise.
    bool endedSinceLastLook() {
        const bool ended = wasRunning_ && !running();
        wasRunning_ = running();
        return ended;
    }

private:
    TimerFlags timers_;
    bool wasRunning_ = false;
};

}  // namespace numora
