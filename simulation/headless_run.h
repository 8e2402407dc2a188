// A whole run with no window: both timers tick every 200 ms of a simulated
// clock until each has finished by its own finishing tick.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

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
    bool finished = false;              // both timers stopped by the finishing rule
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

// Presses Start on a placed run (see placeWalkers) and plays it to its end,
// issuing every operation to out and applying it to panel, whose timer flags
// decide which timers still tick. Takes the state in Placed; leaves both
// timers stopped. Gives up after a generous bound of ticks if a timer never
// finishes, with finished false.
template <TimerPanel Panel, RandomSource Random, OperationOutput Out>
RunResult playRun(SimulationState& s, Panel& panel, Random& random, const RunOptions& options, Out&& out) {
    constexpr int kTickLimit = 10 * (static_cast<int>(kRunSeconds) * 1000 / kTickMilliseconds);
    RunResult result;
    SimulatedClock clock{options.startTime};
    const auto forward = [&](const Operation& op) {
        panel.apply(op);
        out(op);
    };
    Command5_Click(s, clock.now(), forward);

    const bool dogFirst = options.order == TickOrder::DogFirst;
    int instant = 0;
    // The walker comes as a type, so each walker's tick is compiled apart and
    // the choice of its fields folds away.
    const auto tickOf = [&](auto walker) {
        constexpr Walker w = decltype(walker)::value;
        if (!panel.isEnabled(w == Walker::Dog ? Control::Timer1 : Control::Timer2)) return;
        const std::int16_t before = s.meetCount;
        tick(s, w, clock, random, forward);
        ++(w == Walker::Dog ? result.dogTicks : result.momoTicks);
        if (before == 0 && s.meetCount > 0) result.firstMeetingInstant = instant;
    };

    for (int k = 1; k <= kTickLimit; ++k) {
        instant = k;
        double t = static_cast<double>(options.startTime) + k * (kTickMilliseconds / 1000.0);
        if (t >= kSecondsPerDay) t -= kSecondsPerDay;
        clock.time = static_cast<float>(t);

        constexpr std::integral_constant<Walker, Walker::Dog> dog;
        constexpr std::integral_constant<Walker, Walker::Momotaro> momotaro;
        if (dogFirst) {
            tickOf(dog);
            tickOf(momotaro);
        } else {
            tickOf(momotaro);
            tickOf(dog);
        }
        if (!panel.isEnabled(Control::Timer1) && !panel.isEnabled(Control::Timer2)) {
            result.finished = true;
            break;
        }
    }
    result.meetCount = s.meetCount;
    return result;
}

// The same run with every operation applied to panel.
template <RandomSource Random>
RunResult playRun(SimulationState& s, ControlPanel& panel, Random& random, const RunOptions& options = {}) {
    return playRun(s, panel, random, options, [](const Operation&) {});
}

// The same run for figures only: the timers' flags are all it keeps, and the
// operations go no further (the compiler drops what nobody reads).
template <RandomSource Random>
RunResult playRun(SimulationState& s, Random& random, const RunOptions& options = {}) {
    TimerFlags timers;
    return playRun(s, timers, random, options, [](const Operation&) {});
}

}  // namespace numora
