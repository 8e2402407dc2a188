// A run's trace: everything the handlers read from outside while one run is
// played (the random source's state at スタート, every reading of the clock,
// the order of the two timers' ticks, 中止), so that the same handlers can
// play the run again exactly somewhere else. The page's core records it as
// the run goes; the class server plays it again before it accepts the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "simulation/state.h"

namespace numora {

// A run at the experiment's pace ticks each timer about 900 times; a trace
// longer than this is no run of the page.
inline constexpr std::size_t kMaxTraceTicks = 4000;

// One timer tick: its walker (Timer1 the dog, Timer2 Momotaro) and its two
// readings of the clock, the tick time, then the reseed.
struct TraceTick {
    Walker walker = Walker::Dog;
    float tickTime = 0.0f;
    float reseed = 0.0f;
    friend bool operator==(const TraceTick&, const TraceTick&) = default;
};

// A digest of a run's path: FNV-1a over both walkers' points as placed and
// after every tick, so that a record whose starts or draws were changed does
// not match its run even where the counts happen to.
inline constexpr std::uint32_t kPathDigestSeed = 2166136261u;
constexpr std::uint32_t foldPath(std::uint32_t digest, const SimulationState& s) {
    for (const std::int16_t v : {s.dogX, s.dogY, s.momoX, s.momoY})
        digest = (digest ^ static_cast<std::uint8_t>(v)) * 16777619u;
    return digest;
}

// What a run showed when it ended.
struct TraceResult {
    std::int32_t meetings = 0;
    std::int32_t seconds = 0;  // the elapsed read-out's whole seconds (runRecord)
    bool finished = false;     // both timers stopped by the 180-s rule; false when stopped by 中止
    LatticePoint dog;
    LatticePoint momo;
    std::uint32_t path = 0;  // foldPath over the run
    friend bool operator==(const TraceResult&, const TraceResult&) = default;
};

struct RunTrace {
    std::int16_t mode = kBothMove;  // kBothMove or kOneMoves
    LatticePoint momo;              // the starting points
    LatticePoint dog;
    std::uint64_t randomState = 0;  // MixingRandom's state when スタート was pressed
    float priorDogTickTime = 0.0f;  // the tick times an earlier run left in the state
    float priorMomoTickTime = 0.0f;
    float start = 0.0f;  // スタート's reading of the clock
    std::vector<TraceTick> ticks;
    bool stopped = false;  // 中止 was pressed after the last tick
    TraceResult result;    // as the recording saw it; replay checks it
    friend bool operator==(const RunTrace&, const RunTrace&) = default;
};

// Why a trace cannot be played.
enum class TraceFault {
    None,
    BadStart,         // a mode of neither kind or a starting point off the lattice
    TooManyTicks,     // more than kMaxTraceTicks
    StoppedTimer,     // a tick of a timer that was off at that moment
    StoppedAfterEnd,  // 中止 after both timers had finished
    NotEnded,         // neither finished nor stopped
};

struct Replay {
    TraceFault fault = TraceFault::None;
    TraceResult result;  // what the replay showed; meaningful when fault is None
};

// Plays the trace with the window's own handlers: the placed state with the
// trace's prior tick times, MixingRandom from the trace's state, スタート at
// its reading, each tick of its timer with its two readings in order, 中止
// if stopped. Never reads a clock or a random source of its own.
Replay replay(const RunTrace& trace);

// Whether the trace plays and gives exactly the result it claims.
inline bool replayMatches(const RunTrace& trace) {
    const Replay r = replay(trace);
    return r.fault == TraceFault::None && r.result == trace.result;
}

// Records a run's trace as its handlers play it. The caller presses the
// buttons through it and keeps calling the handlers as it always does.
class TraceRecorder {
public:
    // Before Command5_Click: the state as the entry left it (Placed), the
    // random source's state and the reading スタート takes. Starts a new trace.
    void started(const SimulationState& placed, std::uint64_t randomState, float startReading);

    // One tick of walker w's timer (Timer1_Timer or Timer2_Timer), its two
    // readings of clock recorded. Ticks outside a recorded run are played
    // and not recorded.
    template <TimeOfDay Clock, RandomSource Random, OperationOutput Out>
    void tick(SimulationState& s, Walker w, Clock& clock, Random& random, Out&& out) {
        Recording<Clock> recording{clock, {}, 0};
        if (w == Walker::Dog) Timer1_Timer(s, recording, random, out);
        else Timer2_Timer(s, recording, random, out);
        if (recording_ && recording.count == 2) {
            trace_.ticks.push_back({w, recording.readings[0], recording.readings[1]});
            path_ = foldPath(path_, s);
        }
    }

    // 中止, pressed while the run was on.
    void stopped();

    // The run has ended (both timers off): its result taken from s.
    void ended(const SimulationState& s);

    bool recording() const { return recording_; }
    // Whether the latest run has ended: trace() is then its whole trace.
    bool complete() const { return complete_; }
    const RunTrace& trace() const { return trace_; }

private:
    template <TimeOfDay Clock>
    struct Recording {
        Clock& clock;
        float readings[2];
        int count;
        float now() {
            const float t = clock.now();
            if (count < 2) readings[count] = t;
            ++count;
            return t;
        }
    };

    RunTrace trace_;
    std::uint32_t path_ = kPathDigestSeed;
    bool recording_ = false;
    bool complete_ = false;
};

}  // namespace numora
