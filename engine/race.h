// The race: both modes played side by side from the same starting points, run
// after run, through the simulation's own run loop. Run i of a mode draws from
// its own stream (MixingRandom(runSeed(seed, mode, i)), as simulate() plays
// it), so run i meets as often whether it is watched clock step by clock step
// or played whole, and any slice of runs can be played apart. Memory does not
// grow with the number of runs. Plain C++: no clock of its own, no threads.
#pragma once

#include <array>
#include <cstdint>

#include "simulation/headless_run.h"
#include "simulation/random_source.h"
#include "engine/monte_carlo.h"

namespace numora::engine {

// Lane 0 is both moving (kBothMove), lane 1 only the dog (kOneMoves).
inline constexpr std::array<std::int16_t, 2> kRaceModes{kBothMove, kOneMoves};

// The runs raced so far: each mode's tally, and how the paired runs compared.
struct RaceTally {
    std::array<ModeTally, 2> modes;
    long long bothMore = 0, bothFewer = 0;
    // One pair of runs: run i of both moving and run i of only the dog.
    void add(const RunResult& both, const RunResult& one);
    long long runs() const { return modes[0].runs(); }
};

class RaceLanes {
public:
    // Run 0 of both lanes ready at the starting points; nothing played.
    RaceLanes(std::uint64_t seed, LatticePoint momo, LatticePoint dog);

    // Run `run` of both lanes afresh at the starting points.
    void startAt(long long run);
    // One clock step of both lanes. Both keep the same pace, so their runs end
    // at the same step; then both are added to tally and the next run starts.
    // Returns whether a pair of runs ended.
    bool step(RaceTally& tally);
    // Runs run() to run() + count - 1 played whole and added to tally (what was
    // played of run() so far is dropped); then run() + count starts. The runs
    // are played in whole groups of lanes: the runs after the last one asked
    // that fill its group are kept, so that calls for a few runs at a time
    // cost what one call for them all costs.
    void playWhole(long long count, RaceTally& tally);

    // What the lanes were made with, and the run under way.
    std::uint64_t seed() const { return seed_; }
    LatticePoint startingMomo() const { return momo_; }
    LatticePoint startingDog() const { return dog_; }
    long long run() const { return run_; }
    // Where lane's walkers stand, its run's seconds on its own clock, and its
    // meetings so far in that run.
    LatticePoint momo(int lane) const;
    LatticePoint dog(int lane) const;
    double elapsedSeconds(int lane) const { return lanes_[index(lane)].run.elapsedSeconds(); }
    int meetCount(int lane) const { return lanes_[index(lane)].state.meetCount; }

private:
    struct Lane {
        SimulationState state;
        TimerFlags timers;
        RunInProgress run;
        MixingRandom random{0};
    };
    static std::size_t index(int lane) { return lane == 0 ? 0 : 1; }

    // Whole runs played in lanes, kChunk at a time.
    static constexpr long long kChunk = 64;
    struct Played {
        long long first = 0, count = 0;  // the runs held: first .. first + count - 1
        std::array<std::array<RunResult, kChunk>, 2> results;
    };
    // Plays runs first .. first + count - 1 (count at most kChunk) of both
    // modes into played, in whole groups of lanes.
    void playChunk(long long first, long long count, Played& played) const;

    std::uint64_t seed_;
    LatticePoint momo_, dog_;
    long long run_ = 0;
    std::array<Lane, 2> lanes_;
    Played kept_;  // runs played beyond the last one asked, to fill its group
};

}  // namespace numora::engine
