// The cost of the walk: one tick, one whole 180-second run of each mode, and
// the floor a run cannot go below: the same walk in a bare loop.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "simulation/headless_run.h"
#include "engine/lanes.h"
#include "engine/monte_carlo.h"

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
    ->ArgsProduct({{kBothMove, kOneMoves}, {0, 1}})
    ->ArgNames({"mode", "panel"})
    ->Unit(benchmark::kMicrosecond);

// The floor: the walk of one run with nothing the rules do not need. Both
// timers at each of 901 instants, a next-point table of 121 x 8, three bits
// of a fast 64-bit generator (xorshift64*) per direction, no reseed, no
// clock, no operations; the meeting and the restart tick are kept.
struct NextPoints {
    std::array<std::array<std::uint8_t, 8>, 121> to{};
    NextPoints() {
        for (int p = 0; p < kLatticePoints; ++p)
            for (int d = 1; d <= 8; ++d) {
                const LatticePoint from = latticePoint(p);
                const LatticeStep step = stepFrom(from.x, from.y, d);
                to[static_cast<std::size_t>(p)][static_cast<std::size_t>(d - 1)] =
                    static_cast<std::uint8_t>(latticeIndex(step.x, step.y));
            }
    }
};

void BM_BareLoopFloor(benchmark::State& bench) {
    const bool bothMove = bench.range(0) == kBothMove;
    static const NextPoints next;
    constexpr int kDogStart = latticeIndex(6, 4), kMomoStart = latticeIndex(4, 4);
    std::uint64_t x = 88172645463325252ULL;
    const auto threeBits = [&x] {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        return static_cast<std::size_t>((x * 0x2545F4914F6CDD1DULL) >> 61);
    };
    long long meetings = 0;
    for (auto _ : bench) {
        int dog = kDogStart, momo = kMomoStart;
        bool pending = false;
        for (int instant = 0; instant < 901; ++instant) {
            for (int timer = 0; timer < 2; ++timer) {
                const std::size_t d = threeBits();  // every tick draws, as the rules do
                if (pending) {
                    dog = kDogStart;
                    momo = kMomoStart;
                    pending = false;
                    continue;
                }
                if (timer == 0) dog = next.to[static_cast<std::size_t>(dog)][d];
                else if (bothMove) momo = next.to[static_cast<std::size_t>(momo)][d];
                else continue;
                if (dog == momo) {
                    ++meetings;
                    pending = true;
                }
            }
        }
        benchmark::DoNotOptimize(meetings);
    }
}
// Measured in the same binary as BM_WholeRun with panel:0, so their ratio holds.
BENCHMARK(BM_BareLoopFloor)->Arg(kBothMove)->Arg(kOneMoves)->ArgName("mode")->Unit(benchmark::kMicrosecond);

// Runs of one mode in lanes, at each width (0: one by one, 1: portable
// vectors, 2: AVX2, 3: AVX-512), as numora-stats plays them: runs per second
// of CPU time in the counter.
void BM_Lanes(benchmark::State& bench) {
    const auto width = static_cast<engine::LaneWidth>(bench.range(0));
    const auto mode = static_cast<std::int16_t>(bench.range(1));
    if (!engine::playsLanes(width)) {
        bench.SkipWithError("this processor does not play this width");
        return;
    }
    std::vector<RunResult> runs(256);
    long long first = 0;
    for (auto _ : bench) {
        engine::playRunsInLanes(width, mode, {4, 4}, {6, 4}, 1, first, runs);
        first += static_cast<long long>(runs.size());
        benchmark::DoNotOptimize(runs.data());
    }
    bench.counters["runs/s"] = benchmark::Counter(static_cast<double>(first), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lanes)
    ->ArgsProduct({{0, 1, 2, 3}, {kBothMove, kOneMoves}})
    ->ArgNames({"width", "mode"})
    ->Unit(benchmark::kMicrosecond);

// The lanes' floor at each width: the same runs' draws alone, every tick's
// direction as the lanes draw it, no rules (the faithful draw's limit).
void BM_BareDraw(benchmark::State& bench) {
    const auto width = static_cast<engine::LaneWidth>(bench.range(0));
    const auto mode = static_cast<std::int16_t>(bench.range(1));
    if (!engine::playsLanes(width)) {
        bench.SkipWithError("this processor does not play this width");
        return;
    }
    std::vector<RunResult> runs(256);
    long long first = 0;
    for (auto _ : bench) {
        engine::drawRunsInLanes(width, mode, 1, first, runs);
        first += static_cast<long long>(runs.size());
        benchmark::DoNotOptimize(runs.data());
    }
    bench.counters["runs/s"] = benchmark::Counter(static_cast<double>(first), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareDraw)
    ->ArgsProduct({{0, 1, 2, 3}, {kBothMove, kOneMoves}})
    ->ArgNames({"width", "mode"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numora

BENCHMARK_MAIN();
