// The statistics companion's speed: simulated runs per second on one and two
// threads, the exact figures of one pair of starting points, and the map.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

#include "engine/exact.h"
#include "engine/exact_checks.h"
#include "engine/monte_carlo.h"
#include "engine/report.h"

namespace numora::engine {
namespace {

void BM_MonteCarloRuns(benchmark::State& bench) {
    const int threads = static_cast<int>(bench.range(0));
    const long long runs = 20000;
    // Each iteration plays `runs` runs of each mode.
    for (auto _ : bench) benchmark::DoNotOptimize(simulate({4, 4}, {6, 4}, runs / 2, 1, threads));
    bench.counters["runs/s"] =
        benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MonteCarloRuns)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Exact figures of both modes after a change of Momotaro: the chain's pass
// over a run each time (Momotaro alternates between two points, so the kept
// pass never serves).
void BM_ExactPair(benchmark::State& bench) {
    int k = 0;
    for (auto _ : bench) {
        const LatticePoint momo{4, 4 + (k++ & 1)};
        benchmark::DoNotOptimize(exactFigures(kBothMove, momo, {6, 4}));
        benchmark::DoNotOptimize(exactFigures(kOneMoves, momo, {6, 4}));
    }
}
BENCHMARK(BM_ExactPair)->Unit(benchmark::kMillisecond);

// The baseline for the pass above: the same run's chances from the chain over
// every pair (the check), where BM_ExactPair's pass takes one pair of each
// shape up to the square's symmetries.
void BM_RunPassOverEveryPair(benchmark::State& bench) {
    int k = 0;
    for (auto _ : bench) benchmark::DoNotOptimize(pairChainMeetingsPerRun(kBothMove, {4, 4 + (k++ & 1)}, {6, 4}));
}
BENCHMARK(BM_RunPassOverEveryPair)->Unit(benchmark::kMillisecond);

// The same after a change of the dog alone (a click on the map): the pass
// kept for Momotaro serves, and only the restarts are added up.
void BM_ExactPairSameMomotaro(benchmark::State& bench) {
    int x = 0;
    for (auto _ : bench) {
        x = (x + 3) % 11;
        benchmark::DoNotOptimize(exactFigures(kBothMove, {4, 4}, {x, 7}));
        benchmark::DoNotOptimize(exactFigures(kOneMoves, {4, 4}, {x, 7}));
    }
}
BENCHMARK(BM_ExactPairSameMomotaro)->Unit(benchmark::kMillisecond);

// The map on one and on two threads, for a new place of Momotaro each time;
// the first-meeting solves are made once per process, so the first iteration
// pays them.
void BM_Map(benchmark::State& bench) {
    const int threads = static_cast<int>(bench.range(0));
    int k = 0;
    for (auto _ : bench) benchmark::DoNotOptimize(computeMap({4, 4 + (k++ & 1)}, threads));
}
BENCHMARK(BM_Map)->Arg(1)->Arg(2)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A whole process, as a user starts it: `true` (what any process costs to
// start), numora-stats giving its version (Qt and the translations, no
// figures), the exact figures of one pair, with the map, and with the
// per-step figures.
// Wall time per process; the children's processor time in the counter.
void BM_Process(benchmark::State& bench, std::vector<const char*> args) {
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    double childSeconds = 0;
    for (auto _ : bench) {
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], &quiet, nullptr, const_cast<char* const*>(args.data()), environ) != 0) {
            bench.SkipWithError("cannot start the process");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            bench.SkipWithError("the process failed");
            break;
        }
        childSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
    posix_spawn_file_actions_destroy(&quiet);
    bench.counters["cpu ms"] = benchmark::Counter(1000 * childSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_Process, true, {"/bin/true"})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, version, {NUMORA_STATS, "--version"})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, exact_pair, {NUMORA_STATS, "--runs", "1", "--threads", "1"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, map, {NUMORA_STATS, "--map", "--runs", "1", "--threads", "1"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, exact_pair_per_step, {NUMORA_STATS, "--runs", "1", "--threads", "1", "--per-step"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora::engine

BENCHMARK_MAIN();
