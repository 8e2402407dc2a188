// The chain of only the dog searching: Momotaro stands still, so the chain
// is the dog's 121 points. Not part of the engine's interface: only the exact
// answer's own files (exact*.cpp) include it.
#pragma once

#include <vector>

#include "simulation/state.h"
#include "engine/stop_check.h"

namespace numora::engine::exact_detail {

// Expected meetings in a run with Momotaro at m (a lattice index), for each
// dog start in `starts` (lattice indices); empty if stop says so.
std::vector<double> dogAloneMeetings(int m, const std::vector<int>& starts, const StopCheck& stop = {});

// One run from momo and dog: its expected meetings, and the chance of its
// first meeting at each instant.
struct DogAloneRun {
    double meetings = 0.0;
    std::vector<double> firstAt;  // [instant], 1..kTicksPerTimer
};
DogAloneRun dogAloneRun(LatticePoint momo, LatticePoint dog);

// Expected meetings in a run from momo and dog: dogAloneMeetings for one start.
double dogAloneMeetingsPerRun(LatticePoint momo, LatticePoint dog);

}  // namespace numora::engine::exact_detail
