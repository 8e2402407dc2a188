// The main window's controls as plain values: what the operations have done
// to them. Tests read the run's state from it; the headless run drives its
// timers by it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "operations.h"
#include "state.h"

namespace numora {

// The states of a run, read off the enabled flags of the buttons and timers.
enum class RunState { Loaded, Placed, Running, Stopped, Finished, Other };

const char* runStateName(RunState state);

class ControlPanel final : public OperationSink {
public:
    // As designed: every button enabled, both timers off, both images shown at
    // their design place (no lattice point), every label empty.
    ControlPanel();

    void apply(const Operation& op) override { applyOne(op); }
    // A whole list without a virtual call per operation (the headless run's
    // hot path).
    void apply(const Operations& ops) {
        for (const Operation& op : ops) applyOne(op);
    }

    // For Command2 to Command6, Timer1 and Timer2.
    bool isEnabled(Control c) const;
    // For Picture2 and Picture3.
    bool isShown(Control picture) const;
    // The lattice point a picture was last moved to; none before its first move.
    std::optional<LatticePoint> position(Control picture) const;
    // The text of Label1 to Label4.
    std::string text(Control label) const;

    // The state table's name for the current flags and images.
    RunState runState() const;

private:
    static constexpr bool isFlag(Control c) { return c <= Control::Timer2; }
    static constexpr bool isPicture(Control c) { return c == Control::Picture2 || c == Control::Picture3; }
    static constexpr bool isLabel(Control c) { return c >= Control::Label1; }
    static constexpr std::size_t flagIndex(Control c) { return static_cast<std::size_t>(c); }
    static constexpr std::size_t pictureIndex(Control c) { return c == Control::Picture2 ? 0 : 1; }
    static constexpr std::size_t labelIndex(Control c) {
        return static_cast<std::size_t>(c) - static_cast<std::size_t>(Control::Label1);
    }

    void applyOne(const Operation& op) {
        switch (op.kind) {
        case OpKind::Enable:
        case OpKind::Disable:
            if (isFlag(op.control)) enabled_[flagIndex(op.control)] = op.kind == OpKind::Enable;
            break;
        case OpKind::Show:
        case OpKind::Hide:
            if (isPicture(op.control)) shown_[pictureIndex(op.control)] = op.kind == OpKind::Show;
            break;
        case OpKind::Move:
            if (isPicture(op.control)) position_[pictureIndex(op.control)] = LatticePoint{op.a, op.b};
            break;
        case OpKind::SetText:
        case OpKind::ClearText:
            if (isLabel(op.control)) lastText_[labelIndex(op.control)] = op;
            break;
        case OpKind::PlayCue:
            break;
        }
    }

    std::array<bool, 7> enabled_{};
    std::array<bool, 2> shown_{};
    std::array<std::optional<LatticePoint>, 2> position_{};
    std::array<Operation, 4> lastText_{};
};

}  // namespace numora
