// Everything numora-stats reports, as figures: the exact answer, the
// simulated runs and the map. Plain C++, shared by numora-stats, numora-lab
// and the web page; the written forms are the command's own (report_text.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/exact.h"
#include "engine/monte_carlo.h"
#include "engine/stop_check.h"

namespace numora::engine {

struct MapCell {
    double both = 0;       // exact meetings per run, both move
    double one = 0;        // exact meetings per run, only the dog moves
    double stepsBoth = 0;  // expected steps to the first meeting
    double stepsOne = 0;
};

struct Report {
    LatticePoint momo;
    LatticePoint dog;
    long long runs = 0;
    std::uint64_t seed = 0;
    ExactFigures exactBoth, exactOne;
    Simulation simulated;
    bool perStep = false;
    std::optional<std::array<MapCell, 121>> map;  // index y * 11 + x of the dog's start
};

// The map for Momotaro's starting point, over every starting point of the
// dog, on `threads` threads (1: on the calling thread alone, which is the only
// choice in a build without threads). progress(done, total) is called now and
// then from the calling thread.
std::array<MapCell, 121> computeMap(LatticePoint momo, int threads,
                                    const std::function<void(long long, long long)>& progress = {});

// The same map, unless stop says to give up: then std::nullopt, as soon as
// the first check that says so (each of the threads stops at its next
// check, and stop is asked no more), and nothing of the unfinished work kept
// for later maps or figures. Never stopped, the same map as computeMap's,
// to the bit.
std::optional<std::array<MapCell, 121>> computeMapUnlessStopped(
    LatticePoint momo, int threads, const StopCheck& stop,
    const std::function<void(long long, long long)>& progress = {});

}  // namespace numora::engine
