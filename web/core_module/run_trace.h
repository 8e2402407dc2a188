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

#include "simulation/run_record.h"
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

// The trace as the class server takes it (docs/class-protocol.md): the run's
// mode and starting points, every float as the bits of its IEEE single (a
// whole number), so that the readings travel exactly, the random state as 16
// hex digits, since JSON's numbers hold no 64-bit whole number, and what the
// run showed at its end, read from s.
inline std::string traceJson(const RunTrace& t, const SimulationState& s, bool finished) {
    const auto bits = [](float f) { return std::to_string(std::bit_cast<std::uint32_t>(f)); };
    const auto point = [](int x, int y) { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; };
    static constexpr char kHex[] = "0123456789abcdef";
    std::string random(16, '0');
    for (int i = 0; i < 16; ++i) random[static_cast<std::size_t>(i)] = kHex[(t.randomState >> (60 - 4 * i)) & 0xf];
    const RunRecord r = runRecord(s);
    std::string out = "{\"v\":1,\"mode\":" + std::to_string(r.mode) + ",\"momo\":" + point(r.momo.x, r.momo.y) +
                      ",\"dog\":" + point(r.dog.x, r.dog.y) + ",\"random\":\"" + random + "\",\"prior\":[" +
                      bits(t.dogTickBefore) + "," + bits(t.momoTickBefore) + "],\"start\":" + bits(t.start) +
                      ",\"ticks\":[";
    for (std::size_t i = 0; i < t.ticks.size(); ++i) {
        if (i) out += ',';
        out += '[' + std::to_string(t.ticks[i].timer);
        for (const float reading : t.ticks[i].readings) out += ',' + bits(reading);
        out += ']';
    }
    out += "],\"stopped\":";
    out += t.stopped ? "true" : "false";
    out += ",\"result\":{\"meetings\":" + std::to_string(r.meetings) + ",\"seconds\":" + std::to_string(r.seconds) +
           ",\"finished\":" + (finished ? "true" : "false") + ",\"dog\":" + point(s.dogX, s.dogY) +
           ",\"momo\":" + point(s.momoX, s.momoY) + "}}";
    return out;
}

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
    // The run is over, s as it ended it: its trace becomes the last ended
    // run's. A run not stopped by 中止 ended by its finishing ticks.
    void end(const SimulationState& s) {
        if (!tracing_) return;
        last_ = traceJson(current_, s, !current_.stopped);
        ended_ = true;
        tracing_ = false;
        inTick_ = false;
    }
    bool tracing() const { return tracing_; }
    bool hasEnded() const { return ended_; }
    // The last ended run's trace as JSON (see traceJson).
    const std::string& last() const { return last_; }

private:
    RunTrace current_;
    std::string last_;
    bool tracing_ = false;
    bool inTick_ = false;
    bool ended_ = false;
};

}  // namespace numora
