// Scripted stand-ins for the clock, the random source and the input box.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "control_panel.h"
#include "headless_run.h"
#include "operations.h"
#include "run_control.h"
#include "state.h"

namespace numora {

inline void PrintTo(const Operation& op, std::ostream* os) { *os << describe(op); }
inline void PrintTo(const Operations& ops, std::ostream* os) {
    *os << "{";
    for (const Operation& op : ops) *os << " " << describe(op);
    *os << " }";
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

// Answers the input boxes from a script; an answer past its end is a cancel.
struct ScriptedInput : InputBox {
    std::vector<std::string> answers;
    std::vector<Question> asked;
    explicit ScriptedInput(std::vector<std::string> a) : answers(std::move(a)) {}
    std::string ask(const Question& q) override {
        asked.push_back(q);
        return asked.size() <= answers.size() ? answers[asked.size() - 1] : std::string();
    }
};

struct RecordingSink : OperationSink {
    std::vector<Operation> ops;
    void apply(const Operation& op) override { ops.push_back(op); }
    using OperationSink::apply;
};

// A loaded program: the state after Form_Load and its controls.
struct Program {
    SimulationState state;
    ControlPanel panel;
    Program() { panel.apply(Form_Load(state)); }

    // An accepted entry of the given points through the placement step.
    void place(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
        state.momoStartX = static_cast<std::int16_t>(momo.x);
        state.momoStartY = static_cast<std::int16_t>(momo.y);
        state.dogStartX = static_cast<std::int16_t>(dog.x);
        state.dogStartY = static_cast<std::int16_t>(dog.y);
        panel.apply(placeWalkers(state, mode));
    }

    // One tick of walker w at time t that draws direction d.
    Operations tickAt(Walker w, float t, int d) {
        SimulatedClock clock{t};
        ScriptedRandom random;
        random.draws.push_back(drawFor(d));
        const Operations ops = tick(state, w, clock, random);
        panel.apply(ops);
        return ops;
    }
};

}  // namespace numora
