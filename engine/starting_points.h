// The starting points the answer shows first, in each of its front-ends
// (numora-stats without --momo or --dog, numora-lab as it opens, its race):
// Momotaro at (4, 4) and the dog at (6, 4), two steps apart on a row near
// the middle of the lattice.
#pragma once

#include "simulation/state.h"

namespace numora::engine {

inline constexpr LatticePoint kFirstMomo{4, 4};
inline constexpr LatticePoint kFirstDog{6, 4};

}  // namespace numora::engine
