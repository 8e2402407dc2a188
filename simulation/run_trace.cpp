/*
 * Plays a recorded run again through the core's own handlers, and keeps the recorder's bookkeeping
 * at a run's start, stop and end. The replay goes from the checked start through Start and each
 * tick, then tests how the run ended; the first fault found returns an empty result. Replay and
 * recorder both build their result with resultOf, from the final state and a running path digest.
 */
#include "simulation/run_trace.h"

#include "simulation/control_panel.h"
#include "simulation/headless_run.h"
#include "simulation/run_record.h"

namespace numora {
namespace {

// Hands out one tick's two readings in the order the tick reads them.
struct ReplayedClock {
    const TraceTick& tick;
    int next = 0;
    // Every reading after the first is reseed, so each tick needs a fresh clock.
    float now() { return next++ == 0 ? tick.tickTime : tick.reseed; }
};

bool onLattice(LatticePoint p) {
    return p.x >= kLatticeMin && p.x <= kLatticeMax && p.y >= kLatticeMin && p.y <= kLatticeMax;
}

// The caller decides finished; the record's own clock-based flag is not used.
TraceResult resultOf(const SimulationState& s, bool finished, std::uint32_t path) {
    const RunRecord record = runRecord(s);
    return {record.meetings, record.seconds, finished, {s.dogX, s.dogY}, {s.momoX, s.momoY}, path};
}

}  // namespace

Replay replay(const RunTrace& trace) {
    if ((trace.mode != kBothMove && trace.mode != kOneMoves) || !onLattice(trace.momo) || !onLattice(trace.dog))
        return {TraceFault::BadStart, {}};
    if (trace.ticks.size() > kMaxTraceTicks) return {TraceFault::TooManyTicks, {}};

    SimulationState s = placedState(trace.mode, trace.momo, trace.dog);
    // Set before Start because runRecord takes the greater elapsed time of both walkers, so an old
    // tick time can still count.
    s.dogTickTime = trace.priorDogTickTime;
    s.momoTickTime = trace.priorMomoTickTime;
    TimerFlags timers;
    const auto apply = [&](const Operation& op) { timers.apply(op); };
    MixingRandom random(trace.randomState);

    Command5_Click(s, trace.start, apply);
    std::uint32_t path = foldPath(kPathDigestSeed, s);
    for (const TraceTick& t : trace.ticks) {
        // Asked before each tick, since an earlier tick may have switched this walker's timer off.
        if (!timers.isEnabled(t.walker == Walker::Dog ? Control::Timer1 : Control::Timer2))
            return {TraceFault::StoppedTimer, {}};
        ReplayedClock clock{t};
        if (t.walker == Walker::Dog) Timer1_Timer(s, clock, random, apply);
        else Timer2_Timer(s, clock, random, apply);
        path = foldPath(path, s);
    }
    const bool running = timers.isEnabled(Control::Timer1) || timers.isEnabled(Control::Timer2);
    // 中止 needs a timer still on; it comes after the last fold, so the digest leaves it out.
    if (trace.stopped) {
        if (!running) return {TraceFault::StoppedAfterEnd, {}};
        Command4_Click(s, apply);
    } else if (running) {
        return {TraceFault::NotEnded, {}};
    }
    return {TraceFault::None, resultOf(s, !trace.stopped, path)};
}

void TraceRecorder::started(const SimulationState& placed, std::uint64_t randomState, float startReading) {
    trace_ = RunTrace{};
    trace_.mode = placed.walkMode;
    trace_.momo = {placed.momoStartX, placed.momoStartY};
    trace_.dog = {placed.dogStartX, placed.dogStartY};
    trace_.randomState = randomState;
    trace_.priorDogTickTime = placed.dogTickTime;
    trace_.priorMomoTickTime = placed.momoTickTime;
    trace_.start = startReading;
    path_ = foldPath(kPathDigestSeed, placed);
    recording_ = true;
    complete_ = false;
}

// Must come before ended, which reads the mark to set finished.
void TraceRecorder::stopped() {
    if (recording_) trace_.stopped = true;
}

void TraceRecorder::ended(const SimulationState& s) {
    if (!recording_) return;
    trace_.result = resultOf(s, !trace_.stopped, path_);
    recording_ = false;
    complete_ = true;
}

}  // namespace numora
