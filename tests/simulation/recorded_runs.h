// Runs recorded natively as the page's core records them: two 200-ms timers
// that fire a little late now and then, a clock that moves on between
// readings, the two timers' ticks in whichever order they fall due, and 中止
// after a given tick. What a device hands in, for the replay's and the class
// server's tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "simulation/control_panel.h"
#include "simulation/headless_run.h"
#include "simulation/run_record.h"
#include "simulation/run_trace.h"

namespace numora::testing {

struct RecordedRunCase {
    std::string name;
    std::int16_t mode = kBothMove;
    LatticePoint momo{4, 4};
    LatticePoint dog{6, 4};
    std::uint64_t seed = 1;
    double startTime = 43200.0;  // スタート's time of day
    int stopAfterTicks = -1;     // 中止 after this many ticks; -1: to the end
    bool momotaroFirst = false;  // the order when both timers are due at once
    float priorTickTime = 0.0f;  // both tick times an earlier run left behind
};

// The page's clock: each reading a little later than the one before.
struct MovingClock {
    double time;
    std::mt19937& jitter;
    float now() {
        time += std::uniform_real_distribution<double>(0.0, 0.002)(jitter);
        if (time >= kSecondsPerDay) time -= kSecondsPerDay;
        return static_cast<float>(time);
    }
};

inline RunTrace recordRun(const RecordedRunCase& c) {
    SimulationState s = placedState(c.mode, c.momo, c.dog);
    s.dogTickTime = c.priorTickTime;
    s.momoTickTime = c.priorTickTime;
    MixingRandom random(c.seed);
    std::mt19937 jitter(static_cast<std::uint32_t>(c.seed));
    TimerFlags timers;
    const auto out = [&](const Operation& op) { timers.apply(op); };
    TraceRecorder recorder;

    MovingClock clock{c.startTime, jitter};
    const float start = clock.now();
    recorder.started(s, random.state(), start);
    Command5_Click(s, start, out);
    // Due times in seconds from the start; each timer keeps its own rhythm
    // and fires up to 30 ms late.
    double due[2] = {0.2, 0.2};
    std::uniform_real_distribution<double> late(0.0, 0.03);
    int ticks = 0;
    if (c.stopAfterTicks == 0) {
        recorder.stopped();
        Command4_Click(s, out);
    }
    const auto on = [&](int i) { return timers.isEnabled(i == 0 ? Control::Timer1 : Control::Timer2); };
    while (on(0) || on(1)) {
        int next = !on(0) ? 1 : !on(1) ? 0 : due[0] < due[1] ? 0 : due[1] < due[0] ? 1 : (c.momotaroFirst ? 1 : 0);
        clock.time = c.startTime + due[next] + late(jitter);
        if (clock.time >= kSecondsPerDay) clock.time -= kSecondsPerDay;
        recorder.tick(s, next == 0 ? Walker::Dog : Walker::Momotaro, clock, random, out);
        due[next] += 0.2;
        if (++ticks == c.stopAfterTicks) {
            recorder.stopped();
            Command4_Click(s, out);
        }
    }
    recorder.ended(s);
    return recorder.trace();
}

}  // namespace numora::testing
