// Everything numora-stats reports, computed, and its three written forms.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "stats/exact.h"
#include "stats/monte_carlo.h"

namespace numora::stats {

enum class Format { Table, Csv, Json };

struct MapCell {
    double both = 0;         // exact meetings per run, both search
    double one = 0;          // exact meetings per run, only the dog searches
    double stepsBoth = 0;    // expected steps to the first meeting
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
// dog, on `threads` threads. progress(done, total) is called now and then
// from the calling thread.
std::array<MapCell, 121> computeMap(LatticePoint momo, int threads,
                                    const std::function<void(long long, long long)>& progress = {});

// The report as text in the given form. The table's words are translated
// (tr context "numora-stats"); CSV columns and JSON keys are fixed English
// names for programs. In CSV a report with a map is the map's table alone, so
// every output is one table.
QString formatReport(const Report& r, Format format);

}  // namespace numora::stats
