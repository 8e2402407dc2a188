// The engine's records as JSON (nlohmann's to_json), in the one vocabulary
// the answer page's module hands out and the page checks every answer
// against (web/src/answer/engine_records.ts):
//   figures:  {"meetingsPerRun", "expectedTicksToMeet", "expectedStepsToMeet",
//              "meetingsPer1000Steps", "expectedSecondsToMeet",
//              "chanceOfNoMeetingInRun", "meanSecondsToMeetInRun"}
//   sentence: {"clockCase", "side", "fewerSteps", "secondsBoth", "secondsOne",
//              "stepsBoth", "stepsOne", "clock", "effort", "place", "join",
//              "rateBoth", "stepsInRunBoth", "perRunBoth", "rateOne",
//              "stepsInRunOne", "perRunOne", "link"}
//   answer:   {"momo": [x, y], "dog": [x, y], "both": figures, "one": figures,
//              "ratio" (null: none), "sentence", "whyTitle",
//              "why": [[heading, body]…], "rulesTitle", "rules": […]}
//   map cell: [both, one, stepsBoth, stepsOne, ratio | null, faster]
//   race:     {"runs", "both": [runs with c meetings…], "one", "bothMore", "bothFewer"}
//   ticks:    {"step", "decimals", "values"}
//   exact counts: {"both": [P(c)…], "one", "oneAsOftenOrMore"}
// Enumerations are written by their names (comparison.h, answer.h).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/answer.h"
#include "engine/comparison.h"
#include "engine/exact.h"
#include "engine/meeting_counts.h"
#include "engine/race.h"
#include "engine/report.h"
#include "engine/ticks.h"

namespace numora::engine {

using EngineJson = nlohmann::ordered_json;

void to_json(EngineJson& j, FasterPerStep f);
void to_json(EngineJson& j, ClockCase c);
void to_json(EngineJson& j, Side s);
void to_json(EngineJson& j, const ExactFigures& f);
void to_json(EngineJson& j, const SentenceChoice& c);
void to_json(EngineJson& j, const Answer& a);  // with the sentence the rule chooses for it
void to_json(EngineJson& j, const MapCell& c);
void to_json(EngineJson& j, const RaceTally& t);
void to_json(EngineJson& j, const AxisTicks& t);
void to_json(EngineJson& j, const ExactCounts& c);

EngineJson pointJson(LatticePoint p);  // [x, y]
// An optional figure: the number, or null for none.
EngineJson orNull(const std::optional<double>& v);

}  // namespace numora::engine
