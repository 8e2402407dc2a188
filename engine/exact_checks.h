// The exact answer's checks: the same figures by slower roads, and the
// machinery beneath exactFigures laid open, for the tests and the benchmarks.
// No front-end needs them. exact.h's figures come from the same solves and
// loops (solveBothSearchingOverShapes, the build chainCode says), never from
// the slower roads.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/state.h"
#include "engine/exact.h"

namespace numora::engine {

// The same figures the slow way, as a check: the chance of the first meeting
// at each tick, followed tick by tick until its tail is geometric.
ExactFigures exactFiguresTickByTick(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// The same figure from the chain over every pair of both walkers' points (the
// chance of the first meeting at each tick, then the restarts counted by the
// renewal rule), whatever the mode; slower, and a check on the dog-only chain
// and on the pass over the shapes, which it never uses. Equal to
// exactMeetingsPerRun up to rounding (relative 1e-12), not to the bit.
double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// What a linear solve of the pair chain gives: the answer, and whether its
// relative residual |b - (I - Q) x| / |b| reached the tolerance asked for.
struct LinearSolve {
    std::vector<double> x;
    bool converged = false;
    double relativeResidual = 0;
    int iterations = 0;
};

// (I - Q) x = b for both moving, Q the chain's step over the pairs of
// points (2 * 121 * 121 unknowns: every pair before the dog's step, index
// latticeIndex(dog) * 121 + latticeIndex(momo), then before Momotaro's). By
// BiCGSTAB, restarted from the true residual at most twice, each pass at most
// maxIterations long. Never throws: converged is false, with the residual
// reached, when the tolerance was not met.
LinearSolve solveBothSearching(const std::vector<double>& b, double tolerance = 1e-12, int maxIterations = 2000);

// The same solve with one unknown per pair of each shape (the pairs that the
// square's symmetries kept by the step rule map onto one another), about an
// eighth as many, the answer spread back over every pair. Where b differs
// within a shape, the solve over every pair. Never throws.
LinearSolve solveBothSearchingOverShapes(const std::vector<double>& b, double tolerance = 1e-12,
                                         int maxIterations = 2000);

// Which build of the full chain's inner loop (the linear solve and
// pairChainMeetingsPerRun) runs: the AVX2 one where the
// processor has AVX2 and NUMORA_PLAIN_CHAIN is not set in the environment,
// else the plain one that any x86-64 runs.
enum class ChainCode { Plain, Avx2 };
ChainCode chainCode();
// Switches the build for the calls that follow (figures kept from earlier
// calls stay). Returns false, changing nothing, for AVX2 on a processor
// without it.
bool useChainCode(ChainCode code);

}  // namespace numora::engine
