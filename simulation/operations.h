// Control operations: the only way the experiment's logic touches a window.
// They are plain values, so a test can compare a handler's whole output with
// one expected table and a run can go on with no window at all.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sound/cues.h"

namespace numora {

// The controls of the main window that the logic drives. The order matters:
// the buttons and timers come first (they have an enabled flag), then the two
// pictures, then the four labels.
enum class Control : std::uint8_t {
    Command2,  // "２人が動くとき"
    Command3,  // "１人が動くとき"
    Command4,  // "中止"
    Command5,  // "スタート"
    Command6,  // "問題へ"
    Timer1,    // the dog's timer
    Timer2,    // Momotaro's timer
    Picture2,  // the dog's image
    Picture3,  // Momotaro's image
    Label1,    // the dog's position
    Label2,    // Momotaro's position
    Label3,    // the meeting count
    Label4,    // the elapsed time
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Label4) + 1;

constexpr bool isButton(Control c) { return c <= Control::Command6; }
constexpr bool isTimer(Control c) { return c == Control::Timer1 || c == Control::Timer2; }
constexpr bool isPicture(Control c) { return c == Control::Picture2 || c == Control::Picture3; }
constexpr bool isLabel(Control c) { return c >= Control::Label1; }
static_assert(isButton(Control::Command6) && !isButton(Control::Timer1) && isTimer(Control::Timer2) &&
                  isPicture(Control::Picture3) && !isLabel(Control::Picture3) && isLabel(Control::Label1),
              "the kinds of control lie in ranges of the enum: buttons, timers, pictures, labels");

// A read-out label shows what its numbers say: Label1 and Label2 a position
// (a = x, b = y), Label3 the count (a), Label4 the whole elapsed seconds (a).
struct SetText {
    Control label;
    std::int32_t a;
    std::int32_t b;
    friend bool operator==(const SetText&, const SetText&) = default;
};
struct ClearText {  // a read-out label goes empty
    Control label;
    friend bool operator==(const ClearText&, const ClearText&) = default;
};
struct Enable {  // a button or a timer
    Control control;
    friend bool operator==(const Enable&, const Enable&) = default;
};
struct Disable {
    Control control;
    friend bool operator==(const Disable&, const Disable&) = default;
};
struct Show {  // a walker image
    Control picture;
    friend bool operator==(const Show&, const Show&) = default;
};
struct Hide {
    Control picture;
    friend bool operator==(const Hide&, const Hide&) = default;
};
struct Move {  // a walker image to a lattice point
    Control picture;
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Move&, const Move&) = default;
};
struct PlayCue {
    Cue cue;
    friend bool operator==(const PlayCue&, const PlayCue&) = default;
};

using Operation = std::variant<SetText, ClearText, Enable, Disable, Show, Hide, Move, PlayCue>;

constexpr Operation setText(Control label, std::int32_t a, std::int32_t b = 0) { return SetText{label, a, b}; }
constexpr Operation clearText(Control label) { return ClearText{label}; }
constexpr Operation enable(Control c) { return Enable{c}; }
constexpr Operation disable(Control c) { return Disable{c}; }
constexpr Operation show(Control picture) { return Show{picture}; }
constexpr Operation hide(Control picture) { return Hide{picture}; }
constexpr Operation moveTo(Control picture, std::int32_t x, std::int32_t y) { return Move{picture, x, y}; }
constexpr Operation playCue(Cue cue) { return PlayCue{cue}; }

// Where a handler sends its operations, one at a time as it performs them:
// out(op). A window applies them to its widgets, a test records them, a
// headless run keeps only what it needs.
template <class F>
concept OperationOutput = std::invocable<F&, const Operation&>;

// Visits an Operation with one lambda per kind: std::visit(Overloaded{...}, op).
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The control's name as the form's design spells it ("Command2", "Label4"),
// the name every front-end gives the control; valid for every Control.
std::string_view controlName(Control c);

// The control an operation acts on; none for a cue.
std::optional<Control> controlOf(const Operation& op);

// A readable name such as "Enable(Timer1)", for test failure messages.
std::string describe(const Operation& op);

}  // namespace numora
