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
    // The first meeting, counted in ticks of either timer from Start (a run
    // has 1802); its distribution over one run, and its mean with no time limit.
    std::vector<double> firstMeetingTick;  // P(first meeting at tick t), t = 1..1802 (index 0 unused)
    double expectedTicksToMeet = 0;
    // Walker steps from Start to the first meeting with no time limit (with
    // only the dog searching, only the dog's steps count).
    double expectedStepsToMeet = 0;
    // Meetings per 1000 walker steps in the long run, restarts included: not
    // 1000 / expectedStepsToMeet when both search, since after a meeting on
    // Momotaro's step the restart lets him step first.
    double meetingsPer1000Steps = 0;
};

// The figures of one mode (kBothMove or kDogMoves) for the given starting
// points. Deterministic; takes well under a second.
ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// Only the expected meetings per run: cheaper, for the map.
double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// The same figure from the chain of both walkers' points, whatever the mode;
// slower, and a check on the dog-only chain.
double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

}  // namespace numora::stats

namespace numora::stats {

// Expected walker steps to the first meeting, with no time limit, for every
// starting point of the dog at once (index y * 11 + x), Momotaro starting at
// momo. Solved by iteration to within 1e-9 steps.
std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo);

}  // namespace numora::stats
