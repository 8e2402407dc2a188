#include "simulation/operations.h"

#include <array>
#include <string_view>

namespace numora {
namespace {

constexpr std::array<std::string_view, kControlCount> kControlNames{
    "Command2", "Command3", "Command4", "Command5", "Command6", "Timer1", "Timer2",
    "Picture2", "Picture3", "Label1",   "Label2",   "Label3",   "Label4",
};

std::string name(Control c) { return std::string(kControlNames.at(static_cast<std::size_t>(c))); }

}  // namespace

std::optional<Control> controlOf(const Operation& op) {
    return std::visit(Overloaded{[](const SetText& o) -> std::optional<Control> { return o.label; },
                                 [](const ClearText& o) -> std::optional<Control> { return o.label; },
                                 [](const Enable& o) -> std::optional<Control> { return o.control; },
                                 [](const Disable& o) -> std::optional<Control> { return o.control; },
                                 [](const Show& o) -> std::optional<Control> { return o.picture; },
                                 [](const Hide& o) -> std::optional<Control> { return o.picture; },
                                 [](const Move& o) -> std::optional<Control> { return o.picture; },
                                 [](const PlayCue&) -> std::optional<Control> { return std::nullopt; }},
                      op);
}

std::string describe(const Operation& op) {
    const auto ab = [](std::int32_t a, std::int32_t b) { return std::to_string(a) + ", " + std::to_string(b); };
    return std::visit(
        Overloaded{[&](const SetText& o) { return "SetText(" + name(o.label) + ", " + ab(o.a, o.b) + ")"; },
                   [](const ClearText& o) { return "ClearText(" + name(o.label) + ")"; },
                   [](const Enable& o) { return "Enable(" + name(o.control) + ")"; },
                   [](const Disable& o) { return "Disable(" + name(o.control) + ")"; },
                   [](const Show& o) { return "Show(" + name(o.picture) + ")"; },
                   [](const Hide& o) { return "Hide(" + name(o.picture) + ")"; },
                   [&](const Move& o) { return "Move(" + name(o.picture) + ", " + ab(o.x, o.y) + ")"; },
                   [](const PlayCue& o) { return "PlayCue(" + std::string(cueFileName(o.cue)) + ")"; }},
        op);
}

}  // namespace numora
