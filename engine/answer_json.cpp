/*
 * Turns the engine's result structs into ordered JSON, whose keys keep the order written here.
 * nlohmann picks each overload by its argument's type, so converting an Answer also runs the
 * conversions of its figures, its sentence choice and the enumerations inside that. The ratio, the
 * sentence and the faster mode are worked out during conversion, not read from stored fields, so
 * they agree with the figures written beside them.
 */
#include "engine/answer_json.h"

namespace numora::engine {

void to_json(EngineJson& j, FasterPerStep f) { j = fasterName(f); }
void to_json(EngineJson& j, ClockCase c) { j = clockCaseName(c); }
void to_json(EngineJson& j, Side s) { j = sideName(s); }

void to_json(EngineJson& j, const ExactFigures& f) {
    j = {{"meetingsPerRun", f.meetingsPerRun},
         {"expectedTicksToMeet", f.expectedTicksToMeet},
         {"expectedStepsToMeet", f.expectedStepsToMeet},
         {"meetingsPer1000Steps", f.meetingsPer1000Steps},
         {"expectedSecondsToMeet", f.expectedSecondsToMeet},
         {"chanceOfNoMeetingInRun", f.chanceOfNoMeetingInRun},
         {"meanSecondsToMeetInRun", f.meanSecondsToMeetInRun}};
}

void to_json(EngineJson& j, const SentenceChoice& c) {
    j = {{"clockCase", c.clockCase},
         {"side", c.side},
         {"fewerSteps", c.fewerSteps},
         {"secondsBoth", c.secondsBoth},
         {"secondsOne", c.secondsOne},
         {"stepsBoth", c.stepsBoth},
         {"stepsOne", c.stepsOne},
         {"clock", c.clock},
         {"effort", c.effort},
         {"place", c.place},
         {"join", c.join},
         {"rateBoth", c.rateBoth},
         {"stepsInRunBoth", c.stepsInRunBoth},
         {"perRunBoth", c.perRunBoth},
         {"rateOne", c.rateOne},
         {"stepsInRunOne", c.stepsInRunOne},
         {"perRunOne", c.perRunOne},
         {"link", c.link}};
}

void to_json(EngineJson& j, const Answer& a) {
    // Starting from an explicit array keeps an empty list as [] instead of null, and makes
    // push_back append each braced pair as one nested array.
    EngineJson why = EngineJson::array();
    for (const WhyPoint& w : kWhy) why.push_back({w.heading, w.body});
    EngineJson rules = EngineJson::array();
    for (const char* rule : kRules) rules.push_back(rule);
    j = {{"momo", pointJson(a.momo)},
         {"dog", pointJson(a.dog)},
         {"both", a.both},
         {"one", a.one},
         {"ratio", orNull(meetingRatio(a.both.meetingsPerRun, a.one.meetingsPerRun))},
         {"sentence", sentenceFor(a)},
         {"whyTitle", kWhyTitle},
         {"why", why},
         {"rulesTitle", kRulesTitle},
         {"rules", rules}};
}

void to_json(EngineJson& j, const MapCell& c) {
    // The elements are not key and value pairs, so nlohmann reads these braces as an array;
    // position is a value's only label, and reordering changes its meaning.
    j = {c.both,
         c.one,
         c.stepsBoth,
         c.stepsOne,
         orNull(meetingRatio(c.both, c.one)),
         fasterPerStep(c.stepsBoth, c.stepsOne)};
}

void to_json(EngineJson& j, const RaceTally& t) {
    // Index 0 of modes is written as both moving and index 1 as one moving.
    j = {{"runs", t.runs()},
         {"both", t.modes[0].runsWithCount()},
         {"one", t.modes[1].runsWithCount()},
         {"bothMore", t.bothMore},
         {"bothFewer", t.bothFewer}};
}

void to_json(EngineJson& j, const AxisTicks& t) {
    j = {{"step", t.step}, {"decimals", t.decimals}, {"values", t.values}};
}

void to_json(EngineJson& j, const ExactCounts& c) {
    j = {{"both", c.both}, {"one", c.one}, {"oneAsOftenOrMore", c.oneAsOftenOrMore}};
}

EngineJson pointJson(LatticePoint p) { return EngineJson::array({p.x, p.y}); }

// Both arms are spelled EngineJson because a conditional needs one common type.
EngineJson orNull(const std::optional<double>& v) { return v ? EngineJson(*v) : EngineJson(nullptr); }

}  // namespace numora::engine
