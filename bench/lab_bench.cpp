// numora-lab's responsiveness: from a change of the starting points to the
// figures on screen, to the map for a new place of Momotaro, and the longest
// slice of the user-interface thread while the race runs at full speed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <vector>

#include "engine/lanes.h"
#include "engine/race.h"
#include "lab/lab_model.h"
#include "lab/race_timer.h"

namespace {

using numora::LatticePoint;
using numora::lab::LabModel;

// Spins the event loop until pred holds.
template <class Pred>
void until(Pred pred) {
    while (!pred()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_AnswerAfterAChangeOfTheDog(benchmark::State& bench) {
    LabModel model;
    until([&] { return !model.busy(); });  // the one-time solves behind the figures
    int x = 0;
    for (auto _ : bench) {
        x = (x + 3) % 11;
        const LatticePoint dog{x, 7};
        model.setPoints(model.momo(), dog);
        until([&] { return model.answer() && model.answer()->dog == dog; });
    }
}
BENCHMARK(BM_AnswerAfterAChangeOfTheDog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_MapAfterAChangeOfMomotaro(benchmark::State& bench) {
    LabModel model;
    until([&] { return !model.busy(); });
    int x = 0;
    for (auto _ : bench) {
        x = (x + 4) % 11;
        const LatticePoint momo{x, 3};
        model.setPoints(momo, model.dog());
        until([&] { return model.map() && model.map()->momo == momo; });
    }
}
BENCHMARK(BM_MapAfterAChangeOfMomotaro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The race at full speed, one timer event each: its slice of the
// user-interface thread, and runs a second.
void BM_RaceSliceAtFullSpeed(benchmark::State& bench) {
    numora::lab::Race race(1);
    race.setSpeed(numora::lab::Race::Speed::Fastest);
    double longest = 0;
    for (auto _ : bench) {
        QElapsedTimer t;
        t.start();
        race.advance();
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    }
    bench.counters["longest_ms"] = longest;
    bench.counters["runs"] = static_cast<double>(race.runs());
    bench.counters["pairs/s"] = benchmark::Counter(static_cast<double>(race.runs()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceSliceAtFullSpeed)->Unit(benchmark::kMillisecond)->Iterations(100);

// What the race's slices can reach: pairs of runs (one of each mode) played
// in the lanes alone at the width in use (NUMORA_LANES, else the widest), as
// numora-bench's BM_Lanes plays each mode.
void BM_LanePairs(benchmark::State& bench) {
    std::vector<numora::RunResult> both(256), one(256);
    long long first = 0;
    for (auto _ : bench) {
        for (const auto& [mode, out] : {std::pair{numora::kBothMove, &both}, std::pair{numora::kOneMoves, &one}})
            numora::engine::playRunsInLanes(numora::engine::lanesInUse(), mode, {4, 4}, {6, 4}, 1, first, *out);
        first += 256;
        benchmark::DoNotOptimize(both.data());
        benchmark::DoNotOptimize(one.data());
    }
    bench.counters["pairs/s"] = benchmark::Counter(static_cast<double>(first), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LanePairs)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
