// What a run on the page took in from outside the core, so that the same
// core can play it again elsewhere (the class server checks every handed-in
// run that way): the random source's state and the clock's reading at Start,
// the tick times the state held from before, every tick in the order it came
// with each clock reading it took, and whether 中止 ended the run.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simulation/state.h"

namespace numora {

struct TracedTick {
    std::uint8_t timer = 1;       // 1: Timer1 (the dog), 2: Timer2 (Momotaro)
    std::vector<float> readings;  // the clock's readings, in the order taken
};

struct RunTrace {
    std::uint64_t randomState = 0;  // MixingRandom's state as Start was pressed
    float start = 0.0f;             // the reading Start took
    float dogTickBefore = 0.0f;     // the tick times left from an earlier run
    float momoTickBefore = 0.0f;
    std::vector<TracedTick> ticks;
    bool stopped = false;  // ended by 中止, not by the finishing ticks
};

// Records the run under way: begun at Start, fed each tick and reading, ended
// by 中止 or the finishing tick. Readings taken outside a tick (none are) and
// calls while no run is traced are ignored.
class RunTracer {
public:
    // Start has just been pressed on s, with the random source at randomState
    // before it; s.runStartTime holds the reading Start took.
    void begin(std::uint64_t randomState, const SimulationState& s, float dogTickBefore, float momoTickBefore) {
        current_ = RunTrace{randomState, s.runStartTime, dogTickBefore, momoTickBefore, {}, false};
        tracing_ = true;
    }
    void beginTick(int timer) {
        if (!tracing_) return;
        current_.ticks.push_back({static_cast<std::uint8_t>(timer == 1 ? 1 : 2), {}});
        inTick_ = true;
    }
    void reading(float t) {
        if (tracing_ && inTick_) current_.ticks.back().readings.push_back(t);
    }
    // A tick that took no reading did not run (a refused call): it is dropped.
    void endTick() {
        if (inTick_ && current_.ticks.back().readings.empty()) current_.ticks.pop_back();
        inTick_ = false;
    }
    void stopped() {
        if (tracing_) current_.stopped = true;
    }
    // The run is over: its trace becomes the last ended run's.
    void end() {
        if (!tracing_) return;
        last_ = std::move(current_);
        ended_ = true;
        tracing_ = false;
        inTick_ = false;
    }
    bool tracing() const { return tracing_; }
    bool hasEnded() const { return ended_; }
    const RunTrace& last() const { return last_; }

private:
    RunTrace current_;
    RunTrace last_;
    bool tracing_ = false;
    bool inTick_ = false;
    bool ended_ = false;
};

// The trace as JSON: every float as the bits of its IEEE single (a whole
// number), so that the readings travel exactly; the random state as 16 hex
// digits, since JSON's numbers hold no 64-bit whole number.
//   {"random":"…","start":…,"tickTimesBefore":[dog,momo],"ticks":[[timer,r1,r2],…],"stopped":false}
inline std::string traceJson(const RunTrace& t) {
    const auto bits = [](float f) { return std::to_string(std::bit_cast<std::uint32_t>(f)); };
    static constexpr char kHex[] = "0123456789abcdef";
    std::string random(16, '0');
    for (int i = 0; i < 16; ++i) random[static_cast<std::size_t>(i)] = kHex[(t.randomState >> (60 - 4 * i)) & 0xf];
    std::string out = "{\"random\":\"" + random + "\",\"start\":" + bits(t.start) + ",\"tickTimesBefore\":[" +
                      bits(t.dogTickBefore) + "," + bits(t.momoTickBefore) + "],\"ticks\":[";
    for (std::size_t i = 0; i < t.ticks.size(); ++i) {
        if (i) out += ',';
        out += '[' + std::to_string(t.ticks[i].timer);
        for (const float r : t.ticks[i].readings) out += ',' + bits(r);
        out += ']';
    }
    out += "],\"stopped\":";
    out += t.stopped ? "true}" : "false}";
    return out;
}

}  // namespace numora
