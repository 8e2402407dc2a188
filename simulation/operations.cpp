#include "operations.h"

namespace numora {

std::string_view cueFileName(Cue cue) {
    switch (cue) {
    case Cue::Pinpon: return "pinpon.wav";
    case Cue::EndPinpon: return "endpinpon.wav";
    case Cue::Logoff: return "logoff.wav";
    }
    return "pinpon.wav";
}

namespace {

std::string_view controlName(Control c) {
    static constexpr std::string_view names[] = {
        "Command2", "Command3", "Command4", "Command5", "Command6", "Timer1",  "Timer2",
        "Picture2", "Picture3", "Label1",   "Label2",   "Label3",   "Label4",
    };
    return names[static_cast<std::size_t>(c)];
}

}  // namespace

std::string describe(const Operation& op) {
    const std::string name(controlName(op.control));
    const std::string ab = std::to_string(op.a) + ", " + std::to_string(op.b);
    switch (op.kind) {
    case OpKind::SetText: return "SetText(" + name + ", " + ab + ")";
    case OpKind::ClearText: return "ClearText(" + name + ")";
    case OpKind::Enable: return "Enable(" + name + ")";
    case OpKind::Disable: return "Disable(" + name + ")";
    case OpKind::Show: return "Show(" + name + ")";
    case OpKind::Hide: return "Hide(" + name + ")";
    case OpKind::Move: return "Move(" + name + ", " + ab + ")";
    case OpKind::PlayCue: return "PlayCue(" + std::string(cueFileName(op.cue)) + ")";
    }
    return "?";
}

}  // namespace numora
