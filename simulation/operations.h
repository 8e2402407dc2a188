// Control operations: the only way the experiment's logic touches a window.
// They are plain values, so a test can compare a handler's whole output with
// one expected table and a run can go on with no window at all.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace numora {

// The controls of the main window that the logic drives.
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

enum class Cue : std::uint8_t { Pinpon, EndPinpon, Logoff };

enum class OpKind : std::uint8_t {
    SetText,    // a read-out label; the text follows from control, a and b
    ClearText,  // a read-out label is set to the empty text
    Enable,     // a button or a timer
    Disable,
    Show,       // a walker image
    Hide,
    Move,       // a walker image to lattice point (a, b)
    PlayCue,
};

// One operation. For SetText: Label1/Label2 carry x in a and y in b, Label3 the
// count in a, Label4 the whole elapsed seconds in a.
// Trivial, so that a list of them costs nothing until it is filled.
struct Operation {
    OpKind kind;
    Control control;
    Cue cue;
    std::int32_t a;
    std::int32_t b;

    friend bool operator==(const Operation&, const Operation&) = default;
};

constexpr Operation setText(Control label, std::int32_t a, std::int32_t b = 0) {
    return {OpKind::SetText, label, Cue::Pinpon, a, b};
}
constexpr Operation clearText(Control label) { return {OpKind::ClearText, label, Cue::Pinpon, 0, 0}; }
constexpr Operation enable(Control c) { return {OpKind::Enable, c, Cue::Pinpon, 0, 0}; }
constexpr Operation disable(Control c) { return {OpKind::Disable, c, Cue::Pinpon, 0, 0}; }
constexpr Operation show(Control picture) { return {OpKind::Show, picture, Cue::Pinpon, 0, 0}; }
constexpr Operation hide(Control picture) { return {OpKind::Hide, picture, Cue::Pinpon, 0, 0}; }
constexpr Operation moveTo(Control picture, std::int32_t x, std::int32_t y) {
    return {OpKind::Move, picture, Cue::Pinpon, x, y};
}
constexpr Operation playCue(Cue cue) { return {OpKind::PlayCue, Control::Command2, cue, 0, 0}; }

// The operations of one handler, in the order they are performed. Fixed
// capacity (the largest handler issues 14), so a tick never allocates.
class Operations {
public:
    static constexpr std::size_t kCapacity = 16;

    Operations() = default;
    Operations(std::initializer_list<Operation> ops) {
        for (const Operation& op : ops) push_back(op);
    }

    void push_back(const Operation& op) {
        assert(count_ < kCapacity);
        items_[count_++] = op;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Operation& operator[](std::size_t i) const { return items_[i]; }
    const Operation* begin() const { return items_.data(); }
    const Operation* end() const { return items_.data() + count_; }

    friend bool operator==(const Operations& l, const Operations& r) {
        if (l.count_ != r.count_) return false;
        for (std::size_t i = 0; i < l.count_; ++i)
            if (!(l.items_[i] == r.items_[i])) return false;
        return true;
    }

private:
    std::array<Operation, kCapacity> items_;  // only the first count_ are set
    std::size_t count_ = 0;
};

// Receives operations one at a time, for handlers that must act before they
// return (the entry plays its cue before the first input box opens).
class OperationSink {
public:
    virtual ~OperationSink() = default;
    virtual void apply(const Operation& op) = 0;
    void apply(const Operations& ops) {
        for (const Operation& op : ops) apply(op);
    }
};

// The WAV file of a cue, named without a directory.
std::string_view cueFileName(Cue cue);

// A readable name such as "Enable(Timer1)", for test failure messages.
std::string describe(const Operation& op);

}  // namespace numora
