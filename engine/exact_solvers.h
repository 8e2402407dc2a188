// The first meeting as linear systems: the figures with no time limit, from
// every state at once. Not part of the engine's interface: only the exact
// answer's own files (exact*.cpp) include it.
#pragma once

#include <vector>

#include "engine/exact_pair_chain.h"

namespace numora::engine::exact_detail {

// ---- The first meeting as linear systems ----------------------------------
//
// With no time limit, a figure of the first meeting seen from every state at
// once solves one linear system: value = what this step adds + the mean of
// the value after it, over the eight directions, with the meeting absorbing.
// Only the dog searching: 121 states (where the dog stands), solved directly.
// Both moving: the pairs of points, once before the dog's step and once
// before Momotaro's, solved by BiCGSTAB with the chain's own step as the
// matrix.

// (I - Q) h = b for the dog alone, Momotaro at m: Q the dog's step with the
// meeting point taken out. Gaussian elimination with partial pivoting.
std::vector<double> solveDogAlone(int m, const std::vector<double>& b);

// In the long run meetings come in cycles from the starting points. A
// meeting on the dog's step is restarted by Momotaro's tick, so the dog steps
// first in the next cycle; one on Momotaro's step is restarted by the dog's
// tick, so Momotaro steps first. The rate is one meeting per mean cycle,
// weighted by how often each kind of cycle comes: from the mean steps of the
// two kinds and the chance that each ends on the dog's step.
double meetingsPer1000(double stepsDogFirst, double stepsMomoFirst, double onDogDogFirst, double onDogMomoFirst);

// Walker steps to the first meeting from every pair, both moving: solved on
// the first call and kept. Throws std::runtime_error if the solve does not
// converge (a later call tries again).
const PairVector& stepsBoth();

// The chance that the first meeting comes on the dog's step, from every pair:
// solved, kept and thrown as stepsBoth.
const PairVector& meetsOnDogStepBoth();

}  // namespace numora::engine::exact_detail
