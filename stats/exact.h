// The exact answer: the Markov chain of the program's rules. Both timers tick
// every 200 ms, the dog's first at each instant, 901 ticks each in a run; a
// meeting is counted after a step, and the next tick of either timer puts
// both walkers back on their starting points instead of stepping.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/state.h"

namespace numora::stats {

inline constexpr int kTicksPerTimer = 901;  // the last one is past 180 s and still steps

struct ExactFigures {
    double meetingsPerRun = 0;  // expected meetings in one 180-second run
    // With no time limit, from Start: ticks of either timer to the first
    // meeting, and walker steps to it (with only the dog searching, only the
    // dog's steps count).
    double expectedTicksToMeet = 0;
    double expectedStepsToMeet = 0;
    // Meetings per 1000 walker steps in the long run, restarts included: not
    // 1000 / expectedStepsToMeet when both search, since after a meeting on
    // Momotaro's step the restart lets him step first.
    double meetingsPer1000Steps = 0;
};

// The figures of one mode (kBothMove or kDogMoves) for the given starting
// points. Deterministic. The first-meeting figures of both searching come
// from one linear solve over every pair of points, made on the first call
// (tens of milliseconds) and kept; later calls only look them up.
ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// The same figures the slow way, as a check: the first meeting by following
// the chain's mass tick by tick until its tail is geometric.
ExactFigures exactFiguresByForwardChain(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// Only the expected meetings per run: cheaper, for the map.
double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// The same figure from the chain of both walkers' points, whatever the mode;
// slower, and a check on the dog-only chain.
double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

}  // namespace numora::stats

namespace numora::stats {

// Expected meetings per run for every starting point of the dog at once
// (index y * 11 + x), Momotaro starting at momo: with both searching, the
// first-meeting distributions from every pair in one backward pass, then each
// dog start by the renewal rule.
std::vector<double> meetingsPerRunForEveryDogStart(std::int16_t mode, LatticePoint momo);

// Expected walker steps to the first meeting, with no time limit, for every
// starting point of the dog at once (index y * 11 + x), Momotaro starting at
// momo. Solved by iteration to within 1e-9 steps.
std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo);

}  // namespace numora::stats
