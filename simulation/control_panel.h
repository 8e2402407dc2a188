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
