/*
 * Folds a stream of operations into the current state of the controls and answers queries about
 * it. After construction only apply() writes: enabled flags go through flagChange(), the rule
 * TimerFlags also uses, and the rest is dispatched by the operation's type. runState() stores
 * nothing; it works the state out from the flags and pictures at each call.
 */
#include "simulation/control_panel.h"

#include "simulation/readouts.h"

namespace numora {

const char* runStateName(RunState state) {
    switch (state) {
    case RunState::Loaded: return "Loaded";
    case RunState::Placed: return "Placed";
    case RunState::Running: return "Running";
    case RunState::Stopped: return "Stopped";
    case RunState::Finished: return "Finished";
    case RunState::Other: return "Other";
    }
    return "Other";
}

ControlPanel::ControlPanel() {
    enabled_ = {true, true, true, true, true, false, false};
    shown_ = {true, true};
    // Slot i starts with a clearing operation for its own label, Label1 + i, so text() has a label
    // operation to read before the first SetText.
    for (std::size_t i = 0; i < lastText_.size(); ++i)
        lastText_[i] = clearText(static_cast<Control>(static_cast<std::size_t>(Control::Label1) + i));
}

void ControlPanel::apply(const Operation& op) {
    if (const std::optional<FlagChange> f = flagChange(op)) {
        enabled_[static_cast<std::size_t>(f->control)] = f->enabled;
        return;
    }
    // An Enable or Disable that gets this far names neither a button nor a timer, so it is
    // dropped.
    std::visit(Overloaded{[](const Enable&) {}, [](const Disable&) {},
                          [&](const Show& o) {
                              // pictureIndex() gives 1 for anything but Picture2; without this
                              // check a stray control would change Picture3.
                              if (isPicture(o.picture)) shown_[pictureIndex(o.picture)] = true;
                          },
                          [&](const Hide& o) {
                              if (isPicture(o.picture)) shown_[pictureIndex(o.picture)] = false;
                          },
                          [&](const Move& o) {
                              if (isPicture(o.picture)) position_[pictureIndex(o.picture)] = LatticePoint{o.x, o.y};
                          },
                          [&](const SetText& o) {
                              if (isLabel(o.label)) lastText_[labelIndex(o.label)] = o;
                          },
                          [&](const ClearText& o) {
                              if (isLabel(o.label)) lastText_[labelIndex(o.label)] = o;
                          },
                          [](const PlayCue&) {}},
               op);
}

bool ControlPanel::isEnabled(Control c) const {
    // The kind is tested first, so a control of another kind never becomes an index into enabled_.
    return (isButton(c) || isTimer(c)) && enabled_[static_cast<std::size_t>(c)];
}

bool ControlPanel::isShown(Control picture) const { return isPicture(picture) && shown_[pictureIndex(picture)]; }

std::optional<LatticePoint> ControlPanel::position(Control picture) const {
    return isPicture(picture) ? position_[pictureIndex(picture)] : std::nullopt;
}

std::string ControlPanel::text(Control label) const {
    return isLabel(label) ? labelText(lastText_[labelIndex(label)]) : "";
}

RunState ControlPanel::runState() const {
    const bool modes = isEnabled(Control::Command2) && isEnabled(Control::Command3);
    const bool noModes = !isEnabled(Control::Command2) && !isEnabled(Control::Command3);
    const bool stop = isEnabled(Control::Command4);
    const bool start = isEnabled(Control::Command5);
    const bool problem = isEnabled(Control::Command6);
    const bool timers = isEnabled(Control::Timer1) && isEnabled(Control::Timer2);
    const bool noTimers = !isEnabled(Control::Timer1) && !isEnabled(Control::Timer2);
    const bool images = isShown(Control::Picture2) && isShown(Control::Picture3);
    const bool noImages = !isShown(Control::Picture2) && !isShown(Control::Picture3);

    // Each pair must agree: with only one timer on, timers and noTimers are both false and the
    // result is Other. A new panel is Other too, since its stop and start flags are true. Stopped
    // and Finished differ only in Command6, Loaded and Stopped only in the pictures.
    if (modes && !stop && !start && problem && noTimers && noImages) return RunState::Loaded;
    if (noModes && !stop && start && !problem && noTimers && images) return RunState::Placed;
    if (noModes && stop && !start && !problem && timers && images) return RunState::Running;
    if (modes && !stop && !start && problem && noTimers && images) return RunState::Stopped;
    if (modes && !stop && !start && !problem && noTimers && images) return RunState::Finished;
    return RunState::Other;
}

}  // namespace numora
