/*
 * Answers questions about control operations: a control's name, the control an operation acts on,
 * and a readable line for it. Both visitors use Overloaded with one lambda per operation kind and
 * no catch-all, so a kind added to Operation fails to compile here until each visitor handles it.
 * describe takes its control names from controlName, so the two agree.
 */
#include "simulation/operations.h"

#include <array>
#include <string_view>

namespace numora {
namespace {

// Indexed by the enum's numeric value, so the entries must stay in the order of Control; swapping
// two would mislabel controls without a compile error.
constexpr std::array<std::string_view, kControlCount> kControlNames{
    "Command2", "Command3", "Command4", "Command5", "Command6", "Timer1", "Timer2",
    "Picture2", "Picture3", "Label1",   "Label2",   "Label3",   "Label4",
};

}  // namespace

std::string_view controlName(Control c) { return kControlNames.at(static_cast<std::size_t>(c)); }

// Each lambda spells out its return type because std::visit needs the same one from all of them,
// and the bodies alone would give Control or nullopt_t.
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

// Both numbers of a SetText are printed, even where the label uses one: setText(Control::Label3,
// 3) gives "SetText(Label3, 3, 0)".
std::string describe(const Operation& op) {
    const auto ab = [](std::int32_t a, std::int32_t b) { return std::to_string(a) + ", " + std::to_string(b); };
    return std::visit(
        Overloaded{
            [&](const SetText& o) {
                return "SetText(" + std::string(controlName(o.label)) + ", " + ab(o.a, o.b) + ")";
            },
            [](const ClearText& o) { return "ClearText(" + std::string(controlName(o.label)) + ")"; },
            [](const Enable& o) { return "Enable(" + std::string(controlName(o.control)) + ")"; },
            [](const Disable& o) { return "Disable(" + std::string(controlName(o.control)) + ")"; },
            [](const Show& o) { return "Show(" + std::string(controlName(o.picture)) + ")"; },
            [](const Hide& o) { return "Hide(" + std::string(controlName(o.picture)) + ")"; },
            [&](const Move& o) { return "Move(" + std::string(controlName(o.picture)) + ", " + ab(o.x, o.y) + ")"; },
            [](const PlayCue& o) { return "PlayCue(" + std::string(cueFileName(o.cue)) + ")"; }},
        op);
}

}  // namespace numora
