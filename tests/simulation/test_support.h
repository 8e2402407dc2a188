// Scripted stand-ins for the clock, the random source and the input box, and
// a recorder for what a handler issues.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "simulation/control_panel.h"
#include "simulation/headless_run.h"
#include "simulation/operations.h"
#include "simulation/run_control.h"
#include "simulation/state.h"
#include "tests/support/scripted_input.h"

namespace numora {

inline void PrintTo(const Operation& op, std::ostream* os) { *os << describe(op); }

using OperationList = std::vector<Operation>;

// Collects operations in the order they are issued.
struct Recorder {
    OperationList ops;
    void operator()(const Operation& op) { ops.push_back(op); }
};

// What handler(out) issues: recorded([&](auto& out) { Form_Load(s, out); }).
template <class Handler>
OperationList recorded(Handler&& handler) {
    Recorder r;
    handler(r);
    return r.ops;
}

// The draw that selects direction d (1 to 8): the middle of its eighth.
inline float drawFor(int d) { return (static_cast<float>(d) - 0.5f) / 8.0f; }

// Hands out the scripted draws in order and remembers every reseed.
struct ScriptedRandom {
    std::deque<float> draws;
    std::vector<float> reseeds;
    void reseed(float seed) { reseeds.push_back(seed); }
    float draw() {
        if (draws.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return 0.0f;
        }
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
};

// A loaded program: the state after Form_Load and its controls.
struct Program {
    SimulationState state;
    ControlPanel panel;
    Program() { Form_Load(state, panel); }

    // An accepted entry of the given points through the placement step.
    void place(std::int16_t mode, LatticePoint momo, LatticePoint dog) { state = placedState(mode, momo, dog, panel); }

    // Start at time t.
    OperationList start(float t) {
        return recorded([&](auto& out) {
            Command5_Click(state, t, out);
            for (const Operation& op : out.ops) panel.apply(op);
        });
    }

    // One tick of walker w at time t that draws direction d.
    OperationList tickAt(Walker w, float t, int d) {
        SimulatedClock clock{t};
        ScriptedRandom random;
        random.draws.push_back(drawFor(d));
        const OperationList ops = recorded([&](auto& out) { tick(state, w, clock, random, out); });
        for (const Operation& op : ops) panel.apply(op);
        return ops;
    }
};

}  // namespace numora
