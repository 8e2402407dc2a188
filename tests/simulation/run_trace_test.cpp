// Replaying a run's trace: every honest run plays again to exactly the result
// it showed, and a run with one count, one reading or one starting point
// changed does not.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/run_trace.h"
#include "simulation/run_trace_json.h"
#include "tests/simulation/recorded_runs.h"

namespace numora {
namespace {

using testing::RecordedRunCase;
using testing::recordRun;

// Each row becomes one run for every HonestRun test. Fields a row leaves out keep the defaults of
// RecordedRunCase. A negative stopAfterTicks means the run plays to its end, while 0 stops it
// before any tick. The last row starts at 86350, 50 seconds before midnight, so the clock wraps
// during its 180 seconds. Names must stay distinct once they are turned into test names.
const std::vector<RecordedRunCase>& cases() {
    static const std::vector<RecordedRunCase> table = {
        {.name = "both move from the defaults", .seed = 11},
        {.name = "only the dog moves", .mode = kOneMoves, .seed = 12},
        {.name = "Momotaro's timer first", .seed = 13, .momotaroFirst = true},
        {.name = "stopped after 300 ticks", .seed = 14, .stopAfterTicks = 300},
        {.name = "stopped at once in the afternoon",
         .seed = 15,
         .startTime = 61000.0,
         .stopAfterTicks = 0,
         .priorTickTime = 50000.0f},
        {.name = "from opposite corners", .momo = {0, 0}, .dog = {10, 10}, .seed = 16},
        {.name = "only the dog, from a corner", .mode = kOneMoves, .momo = {0, 10}, .dog = {1, 9}, .seed = 17},
        {.name = "equal starts", .momo = {5, 5}, .dog = {5, 5}, .seed = 18},
        {.name = "across midnight", .mode = kOneMoves, .seed = 19, .startTime = 86350.0},
    };
    return table;
}

class HonestRun : public ::testing::TestWithParam<RecordedRunCase> {};

TEST_P(HonestRun, PlaysAgainToTheResultItShowed) {
    const RecordedRunCase& c = GetParam();
    const RunTrace trace = recordRun(c);
    // A row's stop count has to fall before the run would end by itself, because a stopped run is
    // expected to be unfinished.
    EXPECT_EQ(trace.stopped, c.stopAfterTicks >= 0);
    EXPECT_EQ(trace.result.finished, c.stopAfterTicks < 0);
    if (c.stopAfterTicks < 0) {
        // A run finishes only once more than 180 seconds have passed, and a tick at 180.2 counts
        // as 180 whole seconds, so equality has to pass.
        EXPECT_GE(trace.result.seconds, 180);
    }
    const Replay r = replay(trace);
    // The fault is checked apart from the result, so a failure tells a trace that could not be
    // played from one that played to something else.
    EXPECT_EQ(r.fault, TraceFault::None);
    EXPECT_EQ(r.result, trace.result);
    // The tests below expect replayMatches to be false; this line shows that it does accept the
    // unchanged trace.
    EXPECT_TRUE(replayMatches(trace));
}

TEST_P(HonestRun, ItsJsonReadsBackTheSameTrace) {
    const RunTrace trace = recordRun(GetParam());
    std::string why;
    const auto back = runTraceFromJson(nlohmann::json::parse(runTraceJson(trace)), &why);
    // This has to be an ASSERT, since the next line dereferences back.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, trace);
}

TEST_P(HonestRun, OneCountChangedIsRefused) {
    for (const int delta : {1, -1}) {
        RunTrace trace = recordRun(GetParam());
        // A count below zero is left out, so a run without meetings is tried only with one meeting
        // more.
        if (trace.result.meetings + delta < 0) continue;
        trace.result.meetings += delta;
        EXPECT_FALSE(replayMatches(trace)) << delta;
    }
}

TEST_P(HonestRun, OneReseedReadingChangedIsRefused) {
    const RunTrace honest = recordRun(GetParam());
    if (honest.ticks.empty()) GTEST_SKIP() << "no tick to change";
    // The last tick of Momotaro's timer in the mode in which only the dog
    // moves draws for nobody: a change there changes no run, so the dog's.
    std::size_t lastDogTick = honest.ticks.size() - 1;
    while (honest.ticks[lastDogTick].walker != Walker::Dog) --lastDogTick;
    // The three places leave the whole run, about half of it, or little more than the dog's last
    // step to show the change.
    for (const std::size_t at : {std::size_t{0}, honest.ticks.size() / 2, lastDogTick}) {
        RunTrace trace = honest;
        float& reseed = trace.ticks[at].reseed;
        // Adding one to the bits of a positive float gives the next larger float, the smallest
        // change possible. At 43200 that is 1/256 of a second.
        reseed = std::bit_cast<float>(std::bit_cast<std::uint32_t>(reseed) + 1);
        EXPECT_FALSE(replayMatches(trace)) << "tick " << at;
    }
}

TEST_P(HonestRun, OneStartingPointChangedIsRefused) {
    const RunTrace honest = recordRun(GetParam());
    for (const bool dog : {true, false}) {
        RunTrace trace = honest;
        LatticePoint& p = dog ? trace.dog : trace.momo;
        // The point moves by one but stays on the lattice, so the trace is still playable and must
        // be refused for its outcome, not for a bad start.
        p.x = p.x == kLatticeMax ? p.x - 1 : p.x + 1;
        EXPECT_FALSE(replayMatches(trace)) << (dog ? "dog" : "Momotaro");
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, HonestRun, ::testing::ValuesIn(cases()), [](const auto& param) {
    std::string n;
    // GoogleTest takes only letters, digits and underscores here, so "Momotaro's timer first"
    // becomes "Momotaro_s_timer_first". The cast is needed because isalnum is undefined for
    // negative char values.
    for (const char ch : param.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// A trace that breaks its own rules cannot be played at all.
TEST(RunTraceReplay, RefusesATraceThatBreaksTheRunsRules) {
    // Each row below copies one of these two playable traces and breaks a single rule, so the
    // expected fault can have only that cause.
    const RunTrace finished = recordRun({.name = "", .seed = 21});
    const RunTrace stopped = recordRun({.name = "", .seed = 22, .stopAfterTicks = 40});
    struct Case {
        const char* what;
        RunTrace trace;
        TraceFault fault;
    };
    std::vector<Case> table;
    {
        RunTrace t = finished;
        t.ticks.push_back(t.ticks.back());
        table.push_back({"a tick after both timers finished", t, TraceFault::StoppedTimer});
    }
    {
        RunTrace t = finished;
        // The finishing ticks go but stopped stays false, so nothing accounts for the run's end.
        t.ticks.resize(t.ticks.size() - 4);
        table.push_back({"the finishing ticks cut off", t, TraceFault::NotEnded});
    }
    {
        RunTrace t = finished;
        t.stopped = true;
        table.push_back({"中止 after the end", t, TraceFault::StoppedAfterEnd});
    }
    {
        RunTrace t = stopped;
        t.stopped = false;
        table.push_back({"a stopped run claimed as running on", t, TraceFault::NotEnded});
    }
    {
        RunTrace t = finished;
        // The walk enters this mode itself after a meeting; a run cannot start in it.
        t.mode = kBothMoveMet;
        table.push_back({"a mode of neither kind", t, TraceFault::BadStart});
    }
    {
        RunTrace t = finished;
        // Coordinates run from 0 to 10, so 11 is the first value outside.
        t.dog = {11, 4};
        table.push_back({"a start off the lattice", t, TraceFault::BadStart});
    }
    {
        RunTrace t = stopped;
        t.ticks.assign(kMaxTraceTicks + 1, t.ticks.front());
        table.push_back({"too many ticks", t, TraceFault::TooManyTicks});
    }
    for (const Case& c : table) EXPECT_EQ(replay(c.trace).fault, c.fault) << c.what;
}

// The JSON form takes exactly its schema and nothing else.
TEST(RunTraceJson, RefusesEveryDepartureFromTheSchema) {
    const nlohmann::json good = runTraceToJson(recordRun({.name = "", .seed = 31, .stopAfterTicks = 6}));
    // Were this document refused, every refusal below would prove nothing.
    ASSERT_TRUE(runTraceFromJson(good));
    using Edit = void (*)(nlohmann::json&);
    // The limits are tried at the first value beyond them: 4294967296 is 2^32, and 32768 is one
    // more than the highest count, 32767.
    const std::vector<std::pair<const char*, Edit>> table = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
        {"a member missing", [](nlohmann::json& j) { j.erase("start"); }},
        {"a member of no meaning", [](nlohmann::json& j) { j["extra"] = 1; }},
        {"another version", [](nlohmann::json& j) { j["v"] = 2; }},
        {"mode 0", [](nlohmann::json& j) { j["mode"] = 0; }},
        {"mode as text", [](nlohmann::json& j) { j["mode"] = "1"; }},
        {"a point with three numbers",
         [](nlohmann::json& j) {
             j["dog"] = {1, 2, 3};
         }},
        {"a point off the lattice",
         [](nlohmann::json& j) {
             j["momo"] = {4, 11};
         }},
        {"random too short", [](nlohmann::json& j) { j["random"] = "853c49e6748fea9"; }},
        {"random in capitals", [](nlohmann::json& j) { j["random"] = "853C49E6748FEA9B"; }},
        {"random with a sign", [](nlohmann::json& j) { j["random"] = "+53c49e6748fea9b"; }},
        {"a reading as a fraction", [](nlohmann::json& j) { j["start"] = 43200.5; }},
        {"a reading below zero", [](nlohmann::json& j) { j["start"] = -1; }},
        {"a reading past 32 bits", [](nlohmann::json& j) { j["start"] = 4294967296LL; }},
        {"prior with one reading", [](nlohmann::json& j) { j["prior"] = {0}; }},
        {"a tick of a third timer", [](nlohmann::json& j) { j["ticks"][0][0] = 3; }},
        {"a tick with one reading", [](nlohmann::json& j) { j["ticks"][0].erase(2); }},
        {"ticks as an object", [](nlohmann::json& j) { j["ticks"] = nlohmann::json::object(); }},
        {"stopped as a number", [](nlohmann::json& j) { j["stopped"] = 1; }},
        {"a result without its seconds", [](nlohmann::json& j) { j["result"].erase("seconds"); }},
        {"a result with more", [](nlohmann::json& j) { j["result"]["name"] = "x"; }},
        {"negative meetings", [](nlohmann::json& j) { j["result"]["meetings"] = -1; }},
        {"meetings past the count's limit", [](nlohmann::json& j) { j["result"]["meetings"] = 32768; }},
        {"too many ticks",
         [](nlohmann::json& j) {
             // The tick is copied first because the next line discards the array that holds it.
             const nlohmann::json tick = j["ticks"][0];
             j["ticks"] = nlohmann::json::array();
             // Counting up to and including the limit gives one tick too many.
             for (std::size_t i = 0; i <= kMaxTraceTicks; ++i) j["ticks"].push_back(tick);
         }},
    };
    for (const auto& [what, edit] : table) {
        // A fresh copy for each row keeps the edits from piling up.
        nlohmann::json j = good;
        edit(j);
        std::string why;
        EXPECT_FALSE(runTraceFromJson(j, &why)) << what;
        // A refusal must also give its reason; why starts empty in each round, so an earlier row's
        // text cannot satisfy this.
        EXPECT_FALSE(why.empty()) << what;
    }
}

}  // namespace
}  // namespace numora
