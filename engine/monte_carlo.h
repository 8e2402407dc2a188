// Many whole runs through the simulation's own headless run, as the window
// plays them, summed up as they come: memory does not grow with their number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "simulation/state.h"

namespace numora::engine {

// Below this many runs a 95 % interval of the mean would be a guess.
inline constexpr long long kMinRunsForInterval = 30;

// One mode's runs as counts: how many runs met how often, and how many met
// first at each 200-ms step of the clock.
class ModeTally {
public:
    // One run: its meetings and the clock step of its first meeting (0: none).
    void add(int meetings, int firstMeetingInstant);
    void merge(const ModeTally& other);

    long long runs() const { return runs_; }
    // runsWithCount()[c] runs met c times.
    const std::vector<long long>& runsWithCount() const { return byCount_; }
    const std::vector<long long>& runsFirstMeetingAt() const { return byFirstInstant_; }

private:
    long long runs_ = 0;
    std::vector<long long> byCount_;
    std::vector<long long> byFirstInstant_;
};

struct ModeSummary {
    long long runs = 0;
    double mean = 0;
    double standardDeviation = 0;
    std::optional<std::pair<double, double>> ci95;  // none below kMinRunsForInterval runs
    std::vector<long long> runsWithCount;           // index: meetings in a run
    std::optional<double> meanFirstMeetingSeconds;  // over runs that met; none when no run met
    double firstMeetingSecondsDeviation = 0;        // their standard deviation; 0 below two runs that met
    std::optional<double> medianFirstMeetingSeconds;
    double shareWithoutMeeting = 0;
};

struct PairedComparison {
    double bothMoreOften = 0;  // shares of paired runs: searching together met more often,
    double bothFewer = 0;      // fewer times,
    double equal = 0;          // or as often as waiting
    // The share in which waiting met as often as searching together or more often.
    double oneAsOftenOrMore() const { return bothFewer + equal; }
};

// The runs of each mode the share of paired runs is simulated from.
inline constexpr long long kPairedShareRuns = 3000;

struct Simulation {
    ModeSummary both;  // both move
    ModeSummary one;   // only the dog moves
    PairedComparison paired;
};

// The figures of a tally. Times are on the run's own clock: a multiple of 0.2 s.
ModeSummary summarize(const ModeTally& tally);

// Plays `runs` runs of each mode from the starting points and pairs run i of
// one mode with run i of the other. Run i of a mode draws from its own stream
// seeded by (seed, mode, i), so the figures are the same for any number of
// threads; the runs are played side by side in the fastest lanes the
// processor has (see lanes.h), each the headless run of its stream. progress(done) is called now and then from the calling thread.
Simulation simulate(LatticePoint momo, LatticePoint dog, long long runs, std::uint64_t seed, int threads,
                    const std::function<void(long long)>& progress = {});

// The seed of run i of a mode.
std::uint64_t runSeed(std::uint64_t seed, std::int16_t mode, long long i);

}  // namespace numora::engine
