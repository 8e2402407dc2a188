// What must hold for any bytes a student can type as answers: the value is
// never NaN, an accepted answer stores 0 to 10, exactly the answers the rule
// allows are accepted, and a whole entry leaves the state valid.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/number_reading.h"
#include "simulation/run_control.h"
#include "tests/support/scripted_input.h"

namespace numora::fuzz {

// Returns an empty text when every rule holds, else what broke.
inline std::string checkAnswers(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double v = readNumber(text);
    if (std::isnan(v)) return "value is NaN";
    const std::optional<std::int16_t> stored = acceptAnswer(text);
    const bool allowed = !text.empty() && v >= 0.0 && v <= 10.0;
    if (stored.has_value() != allowed)
        return "accepted " + std::to_string(stored.has_value()) + " for value " + std::to_string(v);
    if (stored && (*stored < 0 || *stored > 10)) return "stored " + std::to_string(*stored);
    if (stored && std::abs(*stored - v) > 0.5) return "stored " + std::to_string(*stored) + " for " + std::to_string(v);

    // The same bytes as four answers, split at 0x1F, through a whole entry.
    ScriptedInput script;
    std::string part;
    for (char c : text) {
        if (c == '\x1f') {
            script.answers.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    script.answers.push_back(part);
    const auto ignore = [](const Operation&) {};
    SimulationState s;
    Form_Load(s, ignore);
    enterStartingPoints(s, kBothMove, script, ignore);
    for (const int c : {s.dogStartX, s.dogStartY, s.momoStartX, s.momoStartY, s.dogX, s.dogY, s.momoX, s.momoY})
        if (c < 0 || c > 10) return "coordinate " + std::to_string(c);
    if (s.walkMode != kNoMode && s.walkMode != kBothMove) return "mode " + std::to_string(s.walkMode);
    return {};
}

}  // namespace numora::fuzz
