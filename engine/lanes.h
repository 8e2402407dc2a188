// Runs of one mode played side by side: a group of runs steps in lockstep
// through the same clock steps, one run in each lane of a vector, each with
// its own stream, walkers, count and pending restart. Run i is the run the
// scalar headless run plays on MixingRandom(runSeed(seed, mode, i)) from the
// starting points, meeting for meeting, through the same rules (the walk's
// rules are written once over a lane type). Plain C++: no clock, no threads.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "simulation/headless_run.h"

namespace numora::engine {

// How runs step side by side, their whole numbers 16 bits wide: One plays
// them one by one through the same lane code; Portable plays 8 in the
// vectors any processor of the build has (128-bit on x86-64 and WebAssembly
// with SIMD); Avx2 plays 16 in one 256-bit register; Avx512 plays 32 in one
// 512-bit register.
enum class LaneWidth : int { One, Portable, Avx2, Avx512 };
// How many runs step side by side in `width`.
int runsSideBySide(LaneWidth width);

// The fastest lane code this processor (or this build) plays.
LaneWidth widestLanes();
// Whether this processor plays `width`.
bool playsLanes(LaneWidth width);

// The width the simulation and the race play their runs at: the widest this
// processor plays, unless the environment's NUMORA_LANES names another it
// plays (one, portable, avx2 or avx512), for tests and benchmarks. Every
// width plays the same runs, so the choice changes only the speed.
LaneWidth lanesInUse();
// Switches the width for the calls that follow. Returns false, changing
// nothing, for a width this processor does not play.
bool useLanes(LaneWidth width);
// The width a name of NUMORA_LANES gives, or nothing for another name.
std::optional<LaneWidth> lanesNamed(std::string_view name);

// Plays runs first, first + 1, … of `mode` (kBothMove or kOneMoves) from the
// starting points, one for each element of out, `width` at a time, and
// writes each run's result (meetings, first meeting, ticks, finished) to
// out[run - first]. A width this processor does not play falls back to the
// widest it does.
void playRunsInLanes(LaneWidth width, std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                     long long first, std::span<RunResult> out);

// The floor of playRunsInLanes for benchmarks: the same runs' draws alone,
// every tick's direction drawn as the lanes draw it and the rules left out.
// Each out[i].meetCount gets the sum of run i's directions less one
// (wrapping at 16 bits), the ticks as the runs have them.
void drawRunsInLanes(LaneWidth width, std::int16_t mode, std::uint64_t seed, long long first, std::span<RunResult> out);

}  // namespace numora::engine
