// The handlers of the meeting experiment. Each one changes the state record
// first and then issues the control operations it performs, in order, to the
// output it is given (see OperationOutput). None of them reads a clock or a
// random source of its own: both are handed in.
#pragma once

#include <array>
#include <optional>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/number_reading.h"
#include "simulation/operations.h"
#include "simulation/random_source.h"
#include "simulation/state.h"

namespace numora {

inline constexpr float kRunSeconds = 180.0f;
inline constexpr float kSecondsPerDay = 86400.0f;
inline constexpr int kTickMilliseconds = 200;

enum class Walker : std::uint8_t { Dog, Momotaro };

struct Step {
    std::int16_t dx;
    std::int16_t dy;
};

// The step of direction d (1 to 8): right, right-down, down, left-down, left,
// left-up, up, right-up; y grows downward.
inline constexpr std::array<Step, 8> kDirectionSteps{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

constexpr Step directionStep(int d) { return kDirectionSteps[static_cast<std::size_t>(d - 1)]; }

// floor(8r + 1) for a draw r in [0, 1): always 1 to 8. 8r is exact in float
// (a power of two) and truncates exactly; the one is added after, since in
// float 8r + 1 rounds up to 9 for the largest r below 1.
constexpr int directionOf(float r) {
    const int d = static_cast<int>(r * 8.0f) + 1;
    return d < 1 ? 1 : (d > 8 ? 8 : d);
}

// A random source whose draw is a whole number k of 2^-24 (the float k / 2^24)
// may also hand out k itself; floor(8r + 1) is then k's top three bits plus
// one, exactly, with no float work.
template <class R>
concept Draws24Bits = RandomSource<R> && requires(R& r) {
    { r.draw24() } -> std::same_as<std::uint32_t>;
};

// The direction of the tick's one draw: floor(8r + 1).
template <RandomSource Random>
[[gnu::always_inline]] inline int drawDirection(Random& random) {
    if constexpr (Draws24Bits<Random>) return static_cast<int>(random.draw24() >> 21) + 1;
    else return directionOf(random.draw());
}

// A coordinate cut back into 0..10.
constexpr std::int16_t clampToLattice(int v) {
    return static_cast<std::int16_t>(v < kLatticeMin ? kLatticeMin : (v > kLatticeMax ? kLatticeMax : v));
}

// Where direction d (1 to 8) takes a walker from (x, y), cut back at the
// edge: the step and the edge rule above, worked out once for every point.
struct LatticeStep {
    std::int8_t x;
    std::int8_t y;
};
inline constexpr auto kNextPoint = [] {
    std::array<std::array<LatticeStep, 8>, kLatticePoints> next{};
    for (int i = 0; i < kLatticePoints; ++i)
        for (int d = 1; d <= 8; ++d) {
            const LatticePoint p = latticePoint(i);
            const Step step = directionStep(d);
            next[static_cast<std::size_t>(i)][static_cast<std::size_t>(d - 1)] = {
                static_cast<std::int8_t>(clampToLattice(p.x + step.dx)),
                static_cast<std::int8_t>(clampToLattice(p.y + step.dy))};
        }
    return next;
}();

constexpr LatticeStep stepFrom(int x, int y, int direction) {
    return kNextPoint[static_cast<std::size_t>(latticeIndex(x, y))][static_cast<std::size_t>(direction - 1)];
}

// Seconds from runStart to tickTime, never below zero. The difference is
// taken around the clock, so a run that crosses midnight counts on. A
// difference of more than half a day means the clock stands before the start
// (it was set back after Start, by a user or a time service): the elapsed time
// is then zero until the clock catches up, so the run neither ends early nor
// shows a negative time. A clock set forward ends the run at its next tick.
constexpr float elapsedSeconds(float tickTime, float runStart) {
    float e = tickTime - runStart;
    if (e < 0.0f) e += kSecondsPerDay;
    return e > kSecondsPerDay / 2 ? 0.0f : e;
}

// Whole seconds for the elapsed read-out, rounded towards minus infinity.
constexpr std::int32_t wholeSeconds(float e) {
    const auto truncated = static_cast<std::int32_t>(e);
    return static_cast<float>(truncated) > e ? truncated - 1 : truncated;
}

// Form_Load: mode and count to 0, both images hidden, Stop and Start disabled.
template <OperationOutput Out>
void Form_Load(SimulationState& s, Out&& out) {
    s.walkMode = kNoMode;
    s.meetCount = 0;
    out(hide(Control::Picture2));
    out(hide(Control::Picture3));
    out(disable(Control::Command4));
    out(disable(Control::Command5));
}

// Start: takes the start time (read before its cue), then enables both timers.
template <OperationOutput Out>
void Command5_Click(SimulationState& s, float timeOfDay, Out&& out) {
    s.runStartTime = timeOfDay;
    out(playCue(Cue::Pinpon));
    out(enable(Control::Timer1));
    out(enable(Control::Timer2));
    out(enable(Control::Command4));
    out(disable(Control::Command5));
}

// Stop: changes no field; re-enables the mode buttons and stops both timers.
template <OperationOutput Out>
void Command4_Click(SimulationState&, Out&& out) {
    out(playCue(Cue::Pinpon));
    out(enable(Control::Command2));
    out(enable(Control::Command3));
    out(disable(Control::Command4));
    out(enable(Control::Command6));
    out(disable(Control::Timer1));
    out(disable(Control::Timer2));
}

// One tick of walker w's timer: reads the clock twice (tick time, then the
// reseed), draws once, and issues its operations to out, each after the state
// change it shows. Never leaves a coordinate outside 0..10 and never raises
// meetCount past 32767.
template <TimeOfDay Clock, RandomSource Random, OperationOutput Out>
void tick(SimulationState& s, Walker w, Clock& clock, Random& random, Out&& out);

// The dog's timer.
template <TimeOfDay Clock, RandomSource Random, OperationOutput Out>
void Timer1_Timer(SimulationState& s, Clock& clock, Random& random, Out&& out) {
    tick(s, Walker::Dog, clock, random, out);
}

// Momotaro's timer: in the mode in which only the dog moves, it keeps the
// elapsed time and the finish and carries out a restart, but moves nobody.
template <TimeOfDay Clock, RandomSource Random, OperationOutput Out>
void Timer2_Timer(SimulationState& s, Clock& clock, Random& random, Out&& out) {
    tick(s, Walker::Momotaro, clock, random, out);
}

// ---- The entry of the starting points -------------------------------------

struct Question {
    std::string_view prompt;
    std::string_view title;
    std::string_view defaultText;
};

// The four questions in the order they are asked: Momotaro's x and y, then
// the dog's x and y.
const std::array<Question, 4>& entryQuestions();

// A modal input box. Returns the text the user confirmed, or the empty text
// when the user cancelled.
class InputBox {
public:
    virtual ~InputBox() = default;
    virtual std::string ask(const Question& question) = 0;
};

// The end of an accepted entry, with the starting points already stored:
// both walkers on their starting points, the given mode, count 0, images and
// read-outs shown, only Start (and quit) enabled, elapsed read-out empty.
template <OperationOutput Out>
void placeWalkers(SimulationState& s, std::int16_t mode, Out&& out) {
    s.dogX = s.dogStartX;
    s.dogY = s.dogStartY;
    s.momoX = s.momoStartX;
    s.momoY = s.momoStartY;
    s.walkMode = mode;
    s.meetCount = 0;

    out(setText(Control::Label3, s.meetCount));
    out(show(Control::Picture2));
    out(show(Control::Picture3));
    out(moveTo(Control::Picture2, s.dogX, s.dogY));
    out(moveTo(Control::Picture3, s.momoX, s.momoY));
    out(setText(Control::Label1, s.dogX, s.dogY));
    out(setText(Control::Label2, s.momoX, s.momoY));
    out(disable(Control::Command2));
    out(disable(Control::Command3));
    out(disable(Control::Command4));
    out(enable(Control::Command5));
    out(disable(Control::Command6));
    out(clearText(Control::Label4));
}

// Both entry buttons: plays the cue, asks the four questions and places the
// walkers in `mode` when all four answers are valid. An invalid answer ends
// it at once with only Command6 enabled; the starting coordinates already
// stored by this press keep their new values. The cue sounds before the first
// box opens.
template <OperationOutput Out>
void enterStartingPoints(SimulationState& s, std::int16_t mode, InputBox& input, Out&& out) {
    out(playCue(Cue::Pinpon));
    std::int16_t* const fields[4] = {&s.momoStartX, &s.momoStartY, &s.dogStartX, &s.dogStartY};
    for (std::size_t q = 0; q < entryQuestions().size(); ++q) {
        s.entryText = input.ask(entryQuestions()[q]);
        const std::optional<std::int16_t> value = acceptAnswer(s.entryText);
        if (!value) {
            out(enable(Control::Command6));
            return;
        }
        *fields[q] = *value;
    }
    placeWalkers(s, mode, out);
}

// "２人が動くとき": the entry for both walkers moving.
template <OperationOutput Out>
void Command2_Click(SimulationState& s, InputBox& input, Out&& out) {
    enterStartingPoints(s, kBothMove, input, out);
}

// "１人が動くとき": the entry for only the dog moving.
template <OperationOutput Out>
void Command3_Click(SimulationState& s, InputBox& input, Out&& out) {
    enterStartingPoints(s, kDogMoves, input, out);
}

// ---- Implementation of the tick -------------------------------------------

namespace detail {

struct WalkerRefs {
    std::int16_t& x;
    std::int16_t& y;
    const std::int16_t& otherX;  // the other walker's point
    const std::int16_t& otherY;
    float& tickTime;
    Control timer;
    Control picture;
    Control label;
};

[[gnu::always_inline]] inline WalkerRefs walkerRefs(SimulationState& s, Walker w) {
    if (w == Walker::Dog)
        return {s.dogX, s.dogY, s.momoX, s.momoY, s.dogTickTime, Control::Timer1, Control::Picture2, Control::Label1};
    return {s.momoX, s.momoY, s.dogX, s.dogY, s.momoTickTime, Control::Timer2, Control::Picture3, Control::Label2};
}

inline bool stepsIn(Walker w, std::int16_t mode) {
    return mode == kBothMove || (mode == kDogMoves && w == Walker::Dog);
}

// The walker's step, its image and read-out, and the meeting test, which
// runs after every step, also one that the edge cut back to nothing.
template <class Out>
[[gnu::always_inline]] inline void step(SimulationState& s, const WalkerRefs& walker, int direction, Out& out) {
    const LatticeStep to = stepFrom(walker.x, walker.y, direction);
    walker.x = to.x;
    walker.y = to.y;
    out(moveTo(walker.picture, walker.x, walker.y));
    out(setText(walker.label, walker.x, walker.y));

    // Compared from the new point as computed, not as just stored: reading
    // both halves back at once would stall on the two fresh stores.
    if (to.x == walker.otherX && to.y == walker.otherY) {
        s.walkMode = s.walkMode == kBothMove ? kBothMoveMet : kDogMovesMet;
        if (s.meetCount < kMeetCountLimit) ++s.meetCount;
        out(setText(Control::Label3, s.meetCount));
    }
}

// Back to the starting points after a meeting. Neither image nor read-out
// moves: both keep showing the meeting point until each walker's next step.
template <class Out>
[[gnu::always_inline]] inline void restartAfterMeeting(SimulationState& s, Out& out) {
    s.walkMode = s.walkMode == kBothMoveMet ? kBothMove : kDogMoves;
    s.dogX = s.dogStartX;
    s.dogY = s.dogStartY;
    s.momoX = s.momoStartX;
    s.momoY = s.momoStartY;
    out(playCue(Cue::Logoff));
}

}  // namespace detail

// Always inlined: where the walker is known at the call, its choice of fields
// folds away, and a headless run's empty output with it.
template <TimeOfDay Clock, RandomSource Random, OperationOutput Out>
[[gnu::always_inline]] inline void tick(SimulationState& s, Walker w, Clock& clock, Random& random, Out&& out) {
    const detail::WalkerRefs walker = detail::walkerRefs(s, w);

    walker.tickTime = clock.now();
    const float e = elapsedSeconds(walker.tickTime, s.runStartTime);
    out(setText(Control::Label4, wholeSeconds(e)));

    if (e > kRunSeconds) {
        // The finishing tick carries on below: it still steps and can count.
        out(disable(walker.timer));
        out(disable(Control::Command4));
        out(enable(Control::Command2));
        out(enable(Control::Command3));
    }

    out(show(walker.picture));

    random.reseed(clock.now());
    const int direction = drawDirection(random);

    if (detail::stepsIn(w, s.walkMode)) {
        detail::step(s, walker, direction, out);
    } else if (s.walkMode == kBothMoveMet || s.walkMode == kDogMovesMet) {
        detail::restartAfterMeeting(s, out);
    }
}

}  // namespace numora
