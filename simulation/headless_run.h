// A whole run with no window: both timers tick every 200 ms of a simulated
// clock until each has finished by its own finishing tick.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "simulation/control_panel.h"
#include "simulation/run_control.h"

namespace numora {

// A clock that reads whatever time it was set to.
struct SimulatedClock {
    float time = 0.0f;
    float now() const { return time; }
};

// Which timer's tick comes first when both are due at the same moment.
enum class TickOrder : std::uint8_t { DogFirst, MomotaroFirst };

struct RunOptions {
    float startTime = 43200.0f;  // time of day at which Start is pressed
    TickOrder order = TickOrder::DogFirst;
};

struct RunResult {
    std::int16_t meetCount = 0;
    int dogTicks = 0;
    int momoTicks = 0;
    // The clock step (1, 2, … : every 200 ms from Start) whose ticks counted
    // the first meeting; 0 if none.
    int firstMeetingInstant = 0;
    bool finished = false;  // both timers stopped by the finishing rule
};

// A state as an accepted entry leaves it (Placed): the starting points
// stored, both walkers on them, the given mode, count 0; the placement's
// operations go to out.
template <OperationOutput Out>
SimulationState placedState(std::int16_t mode, LatticePoint momo, LatticePoint dog, Out&& out) {
    SimulationState s;
    s.momoStartX = static_cast<std::int16_t>(momo.x);
    s.momoStartY = static_cast<std::int16_t>(momo.y);
    s.dogStartX = static_cast<std::int16_t>(dog.x);
    s.dogStartY = static_cast<std::int16_t>(dog.y);
    placeWalkers(s, mode, out);
    return s;
}

// The same, with the placement's operations dropped.
inline SimulationState placedState(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    return placedState(mode, momo, dog, [](const Operation&) {});
}

// Controls that take operations and tell which timers are on: a ControlPanel,
// or TimerFlags where nothing else is wanted.
template <class P>
concept TimerPanel = requires(P& p, const P& cp, const Operation& op) {
    p.apply(op);
    { cp.isEnabled(Control::Timer1) } -> std::same_as<bool>;
};

// The time of day at clock step `instant` of a run started at startTime:
// in double, so that every step lands on the same float however far into the
// run it is, and around midnight.
constexpr float clockAt(float startTime, int instant) {
    double t = static_cast<double>(startTime) + instant * (kTickMilliseconds / 1000.0);
    if (t >= kSecondsPerDay) t -= kSecondsPerDay;
    return static_cast<float>(t);
}

// A run under way: its options, its clock and what it has counted so far.
// startRun makes one, playInstant moves it on by one clock step; playRun
// plays one through. A window that shows the walkers keeps one between its
// timer events.
struct RunInProgress {
    RunOptions options;
    SimulatedClock clock;
    int instant = 0;  // the last clock step played (0: none yet)
    RunResult result;
    // Elapsed seconds of the run on its own clock.
    double elapsedSeconds() const { return instant * (kTickMilliseconds / 1000.0); }
};

// After this many clock steps a run gives up if a timer never finishes.
inline constexpr int kRunTickLimit = 10 * (static_cast<int>(kRunSeconds) * 1000 / kTickMilliseconds);

// Presses Start on a placed run (see placeWalkers), issuing the operations to
// out and applying them to panel.
template <TimerPanel Panel, OperationOutput Out>
RunInProgress startRun(SimulationState& s, Panel& panel, const RunOptions& options, Out&& out) {
    RunInProgress run{options, SimulatedClock{options.startTime}, 0, {}};
    Command5_Click(s, run.clock.now(), [&](const Operation& op) {
        panel.apply(op);
        out(op);
    });
    return run;
}

// Plays the next clock step of a started run: the timers that panel shows
// enabled tick, in the run's order, issuing every operation to out and
// applying it to panel. Returns true when the run has ended: both timers
// stopped by the finishing rule (result.finished), or the tick limit reached
// with a timer still on (finished false). Never steps a run that has ended.
template <TickState S, TimerPanel Panel, RandomSource Random, OperationOutput Out>
[[gnu::always_inline]] inline bool playInstant(RunInProgress& run, S& s, Panel& panel, Random& random, Out&& out) {
    if (run.result.finished || run.instant >= kRunTickLimit) return true;
    const auto forward = [&](const Operation& op) {
        panel.apply(op);
        out(op);
    };
    const int instant = ++run.instant;
    run.clock.time = clockAt(run.options.startTime, instant);

    // The walker comes as a type, so each walker's tick is compiled apart and
    // the choice of its fields folds away. Inlined by force: left as a call,
    // the run's counters and the state go through memory on every tick.
    const auto tickOf = [&](auto walker) __attribute__((always_inline)) {
        constexpr Walker w = decltype(walker)::value;
        if (!panel.isEnabled(w == Walker::Dog ? Control::Timer1 : Control::Timer2)) return;
        const std::int16_t before = s.meetCount;
        tick(s, w, run.clock, random, forward);
        ++(w == Walker::Dog ? run.result.dogTicks : run.result.momoTicks);
        if (before == 0 && s.meetCount > 0) run.result.firstMeetingInstant = instant;
    };
    constexpr std::integral_constant<Walker, Walker::Dog> dog;
    constexpr std::integral_constant<Walker, Walker::Momotaro> momotaro;
    if (run.options.order == TickOrder::DogFirst) {
        tickOf(dog);
        tickOf(momotaro);
    } else {
        tickOf(momotaro);
        tickOf(dog);
    }
    run.result.meetCount = s.meetCount;
    run.result.finished = !panel.isEnabled(Control::Timer1) && !panel.isEnabled(Control::Timer2);
    return run.result.finished || run.instant >= kRunTickLimit;
}

// Presses Start on a placed run (see placeWalkers) and plays it to its end,
// issuing every operation to out and applying it to panel, whose timer flags
// decide which timers still tick. Takes the state in Placed; leaves both
// timers stopped. Gives up after kRunTickLimit clock steps if a timer never
// finishes, with finished false.
template <TimerPanel Panel, RandomSource Random, OperationOutput Out>
RunResult playRun(SimulationState& s, Panel& panel, Random& random, const RunOptions& options, Out&& out) {
    RunInProgress run = startRun(s, panel, options, out);
    while (!playInstant(run, s, panel, random, out)) {
    }
    return run.result;
}

// The same run with every operation applied to panel.
template <RandomSource Random>
RunResult playRun(SimulationState& s, ControlPanel& panel, Random& random, const RunOptions& options = {}) {
    return playRun(s, panel, random, options, [](const Operation&) {});
}

// The same run for figures only: the timers' flags are all it keeps, and the
// operations go no further (the compiler drops what nobody reads).
// The fields of SimulationState a run's ticks read and write, without the
// entry's text: a run without a window keeps them in a local record of
// this type, whose fields the compiler keeps in registers from tick to tick.
struct TickFields {
    std::int16_t dogStartX, dogStartY, momoStartX, momoStartY;
    std::int16_t dogX, dogY, momoX, momoY;
    std::int16_t walkMode, meetCount;
    float runStartTime, dogTickTime, momoTickTime;
};
inline TickFields tickFieldsOf(const SimulationState& s) {
    return {s.dogStartX, s.dogStartY, s.momoStartX, s.momoStartY,   s.dogX,        s.dogY,        s.momoX,
            s.momoY,     s.walkMode,  s.meetCount,  s.runStartTime, s.dogTickTime, s.momoTickTime};
}
inline void putTickFields(const TickFields& f, SimulationState& s) {
    s.dogStartX = f.dogStartX;
    s.dogStartY = f.dogStartY;
    s.momoStartX = f.momoStartX;
    s.momoStartY = f.momoStartY;
    s.dogX = f.dogX;
    s.dogY = f.dogY;
    s.momoX = f.momoX;
    s.momoY = f.momoY;
    s.walkMode = f.walkMode;
    s.meetCount = f.meetCount;
    s.runStartTime = f.runStartTime;
    s.dogTickTime = f.dogTickTime;
    s.momoTickTime = f.momoTickTime;
}

// The same run for figures only: the timers' flags are all it keeps, and the
// operations go no further (the compiler drops what nobody reads). The walk,
// the stream and the timers are locals of this function for the run, so
// that they stay in registers: through references every tick would store
// the walkers and the stream's state and load them back, and that round
// trip through memory would lie on each step's chain. Leaves s and random
// as the run through them leaves them.
template <RandomSource Random>
RunResult playRun(SimulationState& s, Random& random, const RunOptions& options = {}) {
    const auto none = [](const Operation&) {};
    TimerFlags timers;
    RunInProgress run = startRun(s, timers, options, none);
    TickFields walk = tickFieldsOf(s);
    Random stream = random;
    while (!playInstant(run, walk, timers, stream, none)) {
    }
    putTickFields(walk, s);
    random = stream;
    return run.result;
}

}  // namespace numora
