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
#include <utility>

#include "simulation/lane_ops.h"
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

// The directions 1 to 8 turn by an eighth each: right, right-down, down,
// left-down, left, left-up, up, right-up; y grows downward. The x part of
// direction d: +1 for 8, 1, 2; 0 for 3; -1 for 4, 5, 6; 0 for 7. The y part is
// the x part two directions back. In whole-number steps with no comparison,
// so that one run's code has no branch on the draw and lanes need no table.
// L is one run's integer or a vector of lanes.
template <class L>
[[gnu::always_inline]] constexpr L directionDx(L d) {
    const L quarter = (d + lanes::splat<L>(1)) & lanes::splat<L>(7);  // 8, 1, 2 → 1, 2, 3; 4, 5, 6 → 5, 6, 7
    const L left = quarter >> 2;                                      // 1 for 4, 5, 6 (and 3)
    const L moves = ((quarter & lanes::splat<L>(3)) + lanes::splat<L>(3)) >> 2;  // 0 for 3 and 7
    return (moves ^ -left) + left;                                               // moves, negated when left
}
template <class L>
[[gnu::always_inline]] constexpr L directionDy(L d) {
    return directionDx<L>(d - lanes::splat<L>(2));
}

// The step of direction d (1 to 8), as a table.
inline constexpr std::array<Step, 8> kDirectionSteps = [] {
    std::array<Step, 8> steps{};
    for (int d = 1; d <= 8; ++d)
        steps[static_cast<std::size_t>(d - 1)] = {static_cast<std::int16_t>(directionDx(d)),
                                                  static_cast<std::int16_t>(directionDy(d))};
    return steps;
}();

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

// floor(8r + 1) for the draw r = k / 2^24 given as k: k's top three bits
// plus one. U is one run's integer or a vector of lanes.
template <class U>
[[gnu::always_inline]] constexpr U directionOfDraw24(U k) {
    return (k >> 21) + lanes::splat<U>(1);
}

// The direction of the tick's one draw: floor(8r + 1).
template <RandomSource Random>
[[gnu::always_inline]] inline int drawDirection(Random& random) {
    if constexpr (Draws24Bits<Random>) return static_cast<int>(directionOfDraw24(random.draw24()));
    else return directionOf(random.draw());
}

// A coordinate cut back into 0..10, for one run or per lane.
template <class L>
[[gnu::always_inline]] constexpr L clampToLattice(L v) {
    return lanes::smaller(lanes::larger(v, lanes::splat<L>(kLatticeMin)), lanes::splat<L>(kLatticeMax));
}
constexpr std::int16_t clampToLattice(int v) { return static_cast<std::int16_t>(clampToLattice<int>(v)); }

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
// S is SimulationState, or a record with the same fields of the walk and of
// the clock's readings (see TickState), which a run without a window keeps
// in registers.
template <class S>
concept TickState = requires(S& s) {
    s.dogX;
    s.dogY;
    s.momoX;
    s.momoY;
    s.walkMode;
    s.meetCount;
    s.dogStartX;
    s.dogStartY;
    s.momoStartX;
    s.momoStartY;
    s.runStartTime;
    s.dogTickTime;
    s.momoTickTime;
};
template <TickState S, TimeOfDay Clock, RandomSource Random, OperationOutput Out>
void tick(S& s, Walker w, Clock& clock, Random& random, Out&& out);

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
    enterStartingPoints(s, kOneMoves, input, out);
}

// ---- The walk's rules, for one run or for runs side by side -------------

// A direction given as its step, for lanes that look their steps up
// themselves: x's and y's parts of directionStep, one run per lane.
template <class L>
struct LatticeStepOf {
    L dx, dy;
};

// Where direction d takes a walker from (x, y), cut back at the edge: the
// step and the edge rule above. One run reads it from the table they made;
// lanes work it out, or are handed the step.
template <class Lane, class L>
[[gnu::always_inline]] constexpr std::pair<Lane, Lane> stepTo(Lane x, Lane y, L d) {
    if constexpr (lanes::Single<Lane>) {
        const LatticeStep to = stepFrom(x, y, static_cast<int>(d));
        return {static_cast<Lane>(to.x), static_cast<Lane>(to.y)};
    } else if constexpr (std::same_as<L, LatticeStepOf<Lane>>) {
        return {clampToLattice(x + d.dx), clampToLattice(y + d.dy)};
    } else {
        return {clampToLattice(x + directionDx(d)), clampToLattice(y + directionDy(d))};
    }
}

// What the rules need of a run's state: SimulationState for one run, or a
// record with the same fields as vectors of lanes (one run in each).
template <class S>
concept WalkState = requires(S& s) {
    s.dogX;
    s.dogY;
    s.momoX;
    s.momoY;
    s.walkMode;
    s.meetCount;
    s.dogStartX;
    s.dogStartY;
    s.momoStartX;
    s.momoStartY;
};

// Whether walker w steps in a run's mode; for runs in lanes, per lane.
template <Walker w, class L>
[[gnu::always_inline]] constexpr auto stepsIn(L mode) {
    if constexpr (w == Walker::Dog)
        return lanes::either(mode == lanes::splat<L>(kBothMove), mode == lanes::splat<L>(kOneMoves));
    else return mode == lanes::splat<L>(kBothMove);
}

// What a walker's tick did, in each run (bool for one run, a mask for lanes).
template <class M>
struct WalkEvents {
    M stepped;
    M met;
    M restarted;
};

// The rules of walker w's tick once the direction is drawn: if the walker
// steps in the run's mode, it steps (cut back at the edge) and the meeting test
// follows (also after a step the edge cut back to nothing): a meeting counts,
// up to 32767, and marks the mode for a restart. Otherwise, in a run whose last
// step met, both walkers go back to their starting points and the mark goes.
// `shown` is called with the events after the state changes and before the
// count does (stepped, then met) and after the restart, so that one run's
// window can show each. The same code plays one run and runs in lanes.
template <Walker w, WalkState S, class L, class Shown>
[[gnu::always_inline]] inline void walkerRules(S& s, L direction, Shown&& shown) {
    using Lane = std::remove_cvref_t<decltype(s.walkMode)>;
    const Lane mode = s.walkMode;
    const auto moving = stepsIn<w>(mode);
    if (lanes::any(moving)) {
        auto& x = w == Walker::Dog ? s.dogX : s.momoX;
        auto& y = w == Walker::Dog ? s.dogY : s.momoY;
        const auto& otherX = w == Walker::Dog ? s.momoX : s.dogX;
        const auto& otherY = w == Walker::Dog ? s.momoY : s.dogY;
        const auto [toX, toY] = stepTo(x, y, direction);
        x = lanes::select(moving, toX, x);
        y = lanes::select(moving, toY, y);
        shown.stepped(moving);
        // Compared from the new point as computed, not as just stored: reading
        // both halves back at once would stall on the two fresh stores.
        const auto met = lanes::both(moving, lanes::both(toX == otherX, toY == otherY));
        if (lanes::mayHold(met)) {
            s.walkMode =
                lanes::select(met,
                              lanes::select(mode == lanes::splat<Lane>(kBothMove), lanes::splat<Lane>(kBothMoveMet),
                                            lanes::splat<Lane>(kOneMovesMet)),
                              s.walkMode);
            const Lane counted = static_cast<Lane>(s.meetCount + lanes::splat<Lane>(1));
            s.meetCount = lanes::select(lanes::both(met, s.meetCount < lanes::splat<Lane>(kMeetCountLimit)), counted,
                                        s.meetCount);
            shown.met(met);
        }
    }
    const auto pending =
        lanes::either(mode == lanes::splat<Lane>(kBothMoveMet), mode == lanes::splat<Lane>(kOneMovesMet));
    if (lanes::mayHold(pending)) {
        // Neither image nor read-out moves: both keep showing the meeting point
        // until each walker's next step.
        s.walkMode = lanes::select(pending,
                                   lanes::select(mode == lanes::splat<Lane>(kBothMoveMet),
                                                 lanes::splat<Lane>(kBothMove), lanes::splat<Lane>(kOneMoves)),
                                   s.walkMode);
        s.dogX = lanes::select(pending, s.dogStartX, s.dogX);
        s.dogY = lanes::select(pending, s.dogStartY, s.dogY);
        s.momoX = lanes::select(pending, s.momoStartX, s.momoX);
        s.momoY = lanes::select(pending, s.momoStartY, s.momoY);
        shown.restarted(pending);
    }
}

// ---- Implementation of the tick -------------------------------------------

namespace detail {

// One run's window sees each event as control operations.
template <Walker w, class S, class Out>
struct ShownAsOperations {
    const S& s;
    Out& out;
    static constexpr Control picture = w == Walker::Dog ? Control::Picture2 : Control::Picture3;
    static constexpr Control label = w == Walker::Dog ? Control::Label1 : Control::Label2;
    [[gnu::always_inline]] void stepped(bool) const {
        const std::int16_t x = w == Walker::Dog ? s.dogX : s.momoX;
        const std::int16_t y = w == Walker::Dog ? s.dogY : s.momoY;
        out(moveTo(picture, x, y));
        out(setText(label, x, y));
    }
    [[gnu::always_inline]] void met(bool) const { out(setText(Control::Label3, s.meetCount)); }
    [[gnu::always_inline]] void restarted(bool) const { out(playCue(Cue::Logoff)); }
};

}  // namespace detail

// Always inlined: where the walker is known at the call, its choice of fields
// folds away, and a headless run's empty output with it.
template <TickState S, TimeOfDay Clock, RandomSource Random, OperationOutput Out>
[[gnu::always_inline]] inline void tick(S& s, Walker w, Clock& clock, Random& random, Out&& out) {
    const bool dog = w == Walker::Dog;
    float& tickTime = dog ? s.dogTickTime : s.momoTickTime;
    const Control picture = dog ? Control::Picture2 : Control::Picture3;

    tickTime = clock.now();
    const float e = elapsedSeconds(tickTime, s.runStartTime);
    out(setText(Control::Label4, wholeSeconds(e)));

    if (e > kRunSeconds) {
        // The finishing tick carries on below: it still steps and can count.
        out(disable(dog ? Control::Timer1 : Control::Timer2));
        out(disable(Control::Command4));
        out(enable(Control::Command2));
        out(enable(Control::Command3));
    }

    out(show(picture));

    random.reseed(clock.now());
    const int direction = drawDirection(random);

    if (dog) walkerRules<Walker::Dog>(s, direction, detail::ShownAsOperations<Walker::Dog, S, Out>{s, out});
    else walkerRules<Walker::Momotaro>(s, direction, detail::ShownAsOperations<Walker::Momotaro, S, Out>{s, out});
}

}  // namespace numora
