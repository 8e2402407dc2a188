// Everything numora-stats reports, computed, and its three written forms.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exact.h"
#include "monte_carlo.h"

namespace numora::stats {

enum class Format { Table, Csv, Json };

struct MapCell {
    double both = 0;         // exact meetings per run, both move
    double one = 0;          // exact meetings per run, only the dog moves
    double stepsBoth = 0;    // expected steps to the first meeting
    double stepsOne = 0;
};

struct Report {
    LatticePoint momo;
    LatticePoint dog;
    long long runs = 0;
    std::uint64_t seed = 0;
    ExactFigures exactBoth, exactOne;
    ModeSummary both, one;
    PairedComparison paired;
    bool perStep = false;
    std::optional<std::array<MapCell, 121>> map;  // index y * 11 + x of the dog's start
};

// The map for Momotaro's starting point, over every starting point of the
// dog. progress(done, 121) is called now and then from the calling thread.
std::array<MapCell, 121> computeMap(LatticePoint momo, int threads,
                                    const std::function<void(long long, long long)>& progress = {});

void write(std::ostream& out, const Report& r, Format format);

}  // namespace numora::stats
