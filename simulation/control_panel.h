// The main window's controls as plain values: what the operations have done
// to them. This is the one place that says what an operation does to a
// control; the window shows the panel's values on its widgets, the headless
// run drives its timers by it, and tests read the run's state from it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "simulation/operations.h"
#include "simulation/state.h"

namespace numora {

// The states of a run, read off the enabled flags of the buttons and timers.
enum class RunState { Loaded, Placed, Running, Stopped, Finished, Other };

const char* runStateName(RunState state);

// What an operation does to an enabled flag: the button or timer and its new
// value; nothing for any other operation.
struct FlagChange {
    Control control;
    bool enabled;
};
constexpr std::optional<FlagChange> flagChange(const Operation& op) {
    if (const auto* e = std::get_if<Enable>(&op); e != nullptr && (isButton(e->control) || isTimer(e->control)))
        return FlagChange{e->control, true};
    if (const auto* d = std::get_if<Disable>(&op); d != nullptr && (isButton(d->control) || isTimer(d->control)))
        return FlagChange{d->control, false};
    return std::nullopt;
}

// The two timers' flags alone, as the panel keeps them: what a headless run
// needs to know which timer still ticks.
class TimerFlags {
public:
    void apply(const Operation& op) {
        if (const std::optional<FlagChange> f = flagChange(op); f && isTimer(f->control))
            on_[f->control == Control::Timer1 ? 0 : 1] = f->enabled;
    }
    bool isEnabled(Control timer) const { return isTimer(timer) && on_[timer == Control::Timer1 ? 0 : 1]; }

private:
    bool on_[2] = {false, false};
};

class ControlPanel {
public:
    // As designed: every button enabled, both timers off, both images shown at
    // their design place (no lattice point), every label empty.
    ControlPanel();

    // Applies one operation. A cue changes no control.
    void apply(const Operation& op);
    // So that a panel can stand where a handler wants its output.
    void operator()(const Operation& op) { apply(op); }

    // For Command2 to Command6, Timer1 and Timer2; false for anything else.
    bool isEnabled(Control c) const;
    // For Picture2 and Picture3; false for anything else.
    bool isShown(Control picture) const;
    // The lattice point a picture was last moved to; none before its first move.
    std::optional<LatticePoint> position(Control picture) const;
    // The text of Label1 to Label4 (UTF-8); empty for anything else.
    std::string text(Control label) const;

    // The state table's name for the current flags and images.
    RunState runState() const;

private:
    static constexpr std::size_t kFlags = static_cast<std::size_t>(Control::Timer2) + 1;
    static constexpr std::size_t pictureIndex(Control c) { return c == Control::Picture2 ? 0 : 1; }
    static constexpr std::size_t labelIndex(Control c) {
        return static_cast<std::size_t>(c) - static_cast<std::size_t>(Control::Label1);
    }

    std::array<bool, kFlags> enabled_{};
    std::array<bool, 2> shown_{};
    std::array<std::optional<LatticePoint>, 2> position_{};
    // A label's last operation; its text is made only when asked for.
    std::array<Operation, 4> lastText_{};
};

}  // namespace numora
