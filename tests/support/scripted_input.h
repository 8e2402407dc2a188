// The one stand-in for the input box: answers from a script, in order; an
// answer past the script's end is a Cancel (the empty text). It remembers
// the questions it was asked.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "simulation/run_control.h"

namespace numora {

struct ScriptedInput final : InputBox {
    std::vector<std::string> answers;
    std::vector<Question> asked;

    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<std::string> script) : answers(std::move(script)) {}

    std::string ask(const Question& q) override {
        asked.push_back(q);
        return asked.size() <= answers.size() ? answers[asked.size() - 1] : std::string();
    }
};

}  // namespace numora
