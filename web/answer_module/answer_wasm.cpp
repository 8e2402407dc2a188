// The answer module's figures, race and ticks (answer_module.h): the exact
// answer, the race of both modes played whole or watched, the paired share
// and the charts' axes, each written by the engine's own JSON
// (engine/answer_json.h).
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/answer.h"
#include "engine/answer_json.h"
#include "engine/meeting_counts.h"
#include "engine/monte_carlo.h"
#include "engine/race.h"
#include "engine/ticks.h"
#include "simulation/headless_run.h"
#include "web/answer_module/answer_module.h"
#include "web/answer_module/module_buffers.h"
#include "web/answer_module/module_inputs.h"

namespace numora {
namespace {

using answer_module::badArguments;
using answer_module::Json;
using answer_module::point;
using answer_module::put;
using answer_module::seedOf;

// The paces the race can be watched at, as the lab offers them: clock steps
// per 200 ms of the page's clock.
constexpr int kWatchedSpeeds[] = {1, 10, 100};
// At most this many clock steps in one call: a page that was hidden or held
// up takes up the pace again instead of racing through what it missed.
constexpr int kMostStepsPerCall = 1000;
// An axis of the charts: a few to some hundred intervals over a span a
// count or a share can have.
constexpr double kMostAxisSpan = 1e15;
constexpr int kMostAxisIntervals = 1000;

// The race being watched, and its pace.
struct WatchedRace {
    std::optional<engine::RaceLanes> lanes;
    double lastNow = 0;
    double owedMilliseconds = 0;  // of the pace, not yet a whole clock step
};

WatchedRace& watched() {
    static WatchedRace w;
    return w;
}

// Every run of the race so far, whole runs and watched ones alike.
struct KeptRace {
    std::uint64_t seed = 0;
    LatticePoint momo, dog;
    engine::RaceTally tally;
};

KeptRace& keptRace() {
    static KeptRace k;
    return k;
}

// The kept race's runs with those of a slice of the race of (seed, momo,
// dog) from run first added: a slice of another race, or from run 0, starts
// the tally afresh.
void keepRuns(std::uint64_t seed, LatticePoint momo, LatticePoint dog, long long first,
              const engine::RaceTally& slice) {
    KeptRace& k = keptRace();
    if (first == 0 || seed != k.seed || momo != k.momo || dog != k.dog) k = KeptRace{seed, momo, dog, {}};
    for (std::size_t m = 0; m < k.tally.modes.size(); ++m) k.tally.modes[m].merge(slice.modes[m]);
    k.tally.bothMore += slice.bothMore;
    k.tally.bothFewer += slice.bothFewer;
}

}  // namespace
}  // namespace numora

using namespace numora;

extern "C" {

void answer_figures(int momoX, int momoY, int dogX, int dogY) {
    put(engine::exactAnswer(point(momoX, momoY), point(dogX, dogY)));
}

void answer_race(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t first, std::uint32_t count, int momoX,
                 int momoY, int dogX, int dogY) {
    if (count > 10'000'000u || first > UINT32_MAX - count) return badArguments();
    engine::RaceLanes lanes(seedOf(seedHigh, seedLow), point(momoX, momoY), point(dogX, dogY));
    lanes.startAt(first);
    engine::RaceTally race;
    lanes.playWhole(count, race);
    keepRuns(lanes.seed(), lanes.startingMomo(), lanes.startingDog(), first, race);
    put(race);
}

void answer_race_watch(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t run, int speed, double now,
                       int resumed, int momoX, int momoY, int dogX, int dogY) {
    WatchedRace& w = watched();
    const std::uint64_t seed = seedOf(seedHigh, seedLow);
    const LatticePoint momo = point(momoX, momoY), dog = point(dogX, dogY);
    if (!w.lanes || seed != w.lanes->seed() || momo != w.lanes->startingMomo() || dog != w.lanes->startingDog() ||
        run != w.lanes->run()) {
        w.lanes.emplace(seed, momo, dog);
        w.lanes->startAt(run);
        resumed = 1;
    }
    if (resumed) {
        w.lastNow = now;
        w.owedMilliseconds = 0;
    }
    const int pace = kWatchedSpeeds[speed < 0 ? 0 : speed > 2 ? 2 : speed];
    w.owedMilliseconds += (now > w.lastNow ? now - w.lastNow : 0) * pace;
    w.lastNow = now;
    long long steps = static_cast<long long>(w.owedMilliseconds / kTickMilliseconds);
    w.owedMilliseconds -= static_cast<double>(steps) * kTickMilliseconds;
    if (steps > kMostStepsPerCall) {
        steps = kMostStepsPerCall;
        w.owedMilliseconds = 0;
    }
    engine::RaceTally race;
    for (long long k = 0; k < steps; ++k) w.lanes->step(race);
    keepRuns(seed, momo, dog, run, race);
    Json j = race;
    Json& lanes = j["lanes"] = Json::array();
    for (int l = 0; l < 2; ++l) {
        const LatticePoint m = w.lanes->momo(l), d = w.lanes->dog(l);
        lanes.push_back({m.x, m.y, d.x, d.y, w.lanes->elapsedSeconds(l), w.lanes->meetCount(l)});
    }
    j["run"] = w.lanes->run();
    put(j);
}

void answer_race_tally() { put(keptRace().tally); }

void answer_paired_share(int momoX, int momoY, int dogX, int dogY) {
    const engine::Simulation sim =
        engine::simulate(point(momoX, momoY), point(dogX, dogY), engine::kPairedShareRuns, 1, 1);
    put({{"oneAsOftenOrMore", sim.paired.oneAsOftenOrMore()},
         {"pairs", engine::kPairedShareRuns},
         {"exact", engine::exactCounts(point(momoX, momoY), point(dogX, dogY))}});
}

void answer_ticks(double low, double high, int maxIntervals, int wholeNumbers) {
    if (!std::isfinite(low) || !std::isfinite(high) || std::abs(high - low) > kMostAxisSpan || maxIntervals < 1 ||
        maxIntervals > kMostAxisIntervals)
        return badArguments();
    put(engine::chooseTicks(low, high, maxIntervals, wholeNumbers != 0));
}

}  // extern "C"
