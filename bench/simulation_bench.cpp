// The cost of the walk: one tick, and one whole 180-second run of each mode.
#include <benchmark/benchmark.h>

#include "simulation/headless_run.h"

namespace numora {
namespace {

SimulationState placedOnPanel(std::int16_t mode, ControlPanel& panel) {
    SimulationState s;
    Form_Load(s, panel);
    return placedState(mode, {4, 4}, {6, 4}, panel);
}

void BM_Tick(benchmark::State& bench) {
    ControlPanel panel;
    SimulationState s = placedOnPanel(kBothMove, panel);
    Command5_Click(s, 43200.0f, panel);
    SimulatedClock clock{43200.2f};
    MixingRandom random(1);
    for (auto _ : bench) {
        int issued = 0;
        tick(s, Walker::Dog, clock, random, [&](const Operation&) { ++issued; });
        benchmark::DoNotOptimize(issued);
    }
}
BENCHMARK(BM_Tick);

void BM_WholeRun(benchmark::State& bench) {
    const auto mode = static_cast<std::int16_t>(bench.range(0));
    const bool withPanel = bench.range(1) != 0;
    MixingRandom random(1);
    std::int64_t ticks = 0;
    for (auto _ : bench) {
        ControlPanel panel;
        SimulationState s = placedOnPanel(mode, panel);
        const RunResult r = withPanel ? playRun(s, panel, random) : playRun(s, random);
        ticks += r.dogTicks + r.momoTicks;
        benchmark::DoNotOptimize(r);
    }
    bench.counters["ticks/run"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
// panel:0 is the run as the statistics see it; panel:1 also keeps every
// control's state, as the tests do.
BENCHMARK(BM_WholeRun)
    ->ArgsProduct({{kBothMove, kDogMoves}, {0, 1}})
    ->ArgNames({"mode", "panel"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numora

BENCHMARK_MAIN();
