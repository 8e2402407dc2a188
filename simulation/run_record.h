// A finished or stopped run as a class writes it down, and the text a
// spreadsheet (or the answer's class table) takes it in: one row of
// tab-separated cells per run, the meetings first, in the column of the run's
// mode, so that rows pasted into a table of the two counts land in the right
// column; then the starting points and the seconds (the record's first seven
// cells, as older records hold them), and after them what tells a whole run
// from a bad one and whose it is: how it ended, the ticks each walker's timer
// made, the student's name, the class and day, the run's identity, and when
// the walkers first met.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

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
    // Ended by the finishing ticks after 180 s, not by 中止.
    bool finished = false;
    // The ticks each walker's timer made in the run (RunEnds counts them); a
    // whole run on a device that missed none makes fullRunTicks(mode)'s.
    std::int32_t dogTicks = 0;
    std::int32_t momoTicks = 0;
    std::string who{};        // the student's name or 出席番号 as the device was told; may be empty
    std::string className{};  // the class the device was told, 「2年3組」; may be empty
    std::string day{};        // the class's day, YYYY-MM-DD; may be empty
    std::string id{};         // the run's identity (runIdentity); empty in older records
    // The dog's timer's ticks up to and including the run's first meeting (a
    // meeting on Momotaro's step counts the dog's tick before it): the first
    // meeting came 0.2 s × this after Start. 0: they did not meet.
    std::int32_t firstMeetingTicks = 0;
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

// The ticks each walker's timer makes in a whole 180-s run of mode, by the
// core's own rules: a headless run played through once (and kept). The same
// for every run of a mode, whatever its walk: the finishing rule is the
// clock's.
struct RunTicks {
    std::int32_t dog = 0;
    std::int32_t momo = 0;
    friend bool operator==(const RunTicks&, const RunTicks&) = default;
};
RunTicks fullRunTicks(std::int16_t mode);

// A run's identity: 16 lowercase hexadecimal digits from the seed a device's
// core was started with and the run's number since (0, 1, …). Devices seed
// from their own entropy, so two runs never share one in practice; the same
// seed and number give the same identity.
std::string runIdentity(std::uint64_t seed, std::uint32_t runNumber);

class RunEnds;

// The run s holds: its mode, starting points and count, and the whole seconds
// of whichever walker ticked last (0 before either has ticked in this run);
// finished when both walkers' last ticks lie past 180 s of this run (the
// finishing ticks; 中止 leaves them before). mode is kNoMode when s holds no
// mode. The ticks, name, class, day, identity and first meeting stay empty:
// the second form takes the ticks and the first meeting from ends, and the
// caller sets the rest.
RunRecord runRecord(const SimulationState& s);
RunRecord runRecord(const SimulationState& s, const RunEnds& ends);

// The cells' names: 「２人が動くとき」「１人が動くとき」, the starting points'
// four coordinates, 「秒」, then 「終わり方」「犬のタイマー回数」
// 「桃太郎のタイマー回数」「名前」「クラス」「日付」「記録番号」
// 「最初に会ったときの犬のタイマー回数」; tab-separated, no line end.
std::string runRecordHeader();

// One run: its meetings under its mode's name, the other count empty, then
// the coordinates and the seconds, 「最後まで」 for a finished run or 「中止」,
// the ticks, the name, class, day and identity (control characters in them,
// tabs and line ends too, written as blanks, a cell that begins with a quote
// quoted as a spreadsheet reads it), and the first meeting's ticks (empty
// when they did not meet); tab-separated, no line end. A record of neither
// mode has both counts empty.
std::string runRecordRow(const RunRecord& r);

// The names of the cells after the first seven, and the ending's words: the
// class table's reader finds them by these.
inline constexpr std::string_view kRecordEndingHeader = "終わり方";
inline constexpr std::string_view kRecordDogTicksHeader = "犬のタイマー回数";
inline constexpr std::string_view kRecordMomoTicksHeader = "桃太郎のタイマー回数";
inline constexpr std::string_view kRecordWhoHeader = "名前";
inline constexpr std::string_view kRecordClassHeader = "クラス";
inline constexpr std::string_view kRecordDayHeader = "日付";
inline constexpr std::string_view kRecordIdHeader = "記録番号";
inline constexpr std::string_view kRecordFirstMeetingHeader = "最初に会ったときの犬のタイマー回数";
inline constexpr std::string_view kRecordFinished = "最後まで";
inline constexpr std::string_view kRecordStopped = "中止";

// Watches the operations for the end of a run: a run is on while either timer
// ticks, and it ends when both are off again (中止, or the finishing ticks).
// It also counts the ticks each walker's timer makes in the run: the
// front-end tells it of every tick it hands to the core (ticked), and a
// tick counts while that walker's timer is on. The counts start again at
// the next run's start. And it keeps the dog's ticks at the run's first
// meeting: the first count of 1 or more the meeting count shows while the run
// is on.
class RunEnds {
public:
    void apply(const Operation& op) {
        const bool was = running();
        timers_.apply(op);
        if (!was && running()) dogTicks_ = momoTicks_ = firstMeetingTicks_ = 0;
        if (const auto* text = std::get_if<SetText>(&op);
            text && text->label == Control::Label3 && text->a > 0 && firstMeetingTicks_ == 0 && running())
            firstMeetingTicks_ = std::max<std::int32_t>(dogTicks_, 1);
    }
    void operator()(const Operation& op) { apply(op); }
    bool running() const { return timers_.isEnabled(Control::Timer1) || timers_.isEnabled(Control::Timer2); }
    // Before the core's tick of timer (Control::Timer1, the dog's, or
    // Control::Timer2, Momotaro's): counts it when that timer is on.
    void ticked(Control timer) {
        if (timer == Control::Timer1 && timers_.isEnabled(Control::Timer1)) ++dogTicks_;
        if (timer == Control::Timer2 && timers_.isEnabled(Control::Timer2)) ++momoTicks_;
    }
    std::int32_t dogTicks() const { return dogTicks_; }
    std::int32_t momoTicks() const { return momoTicks_; }
    std::int32_t firstMeetingTicks() const { return firstMeetingTicks_; }  // 0: no meeting yet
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
    std::int32_t dogTicks_ = 0;
    std::int32_t momoTicks_ = 0;
    std::int32_t firstMeetingTicks_ = 0;
};

}  // namespace numora
