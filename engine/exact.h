// The exact answer: the Markov chain of the program's rules. Both timers tick
// every 200 ms, the dog's first at each instant, 901 ticks each in a run; a
// meeting is counted after a step, and the next tick of either timer puts
// both walkers back on their starting points instead of stepping.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/state.h"
#include "engine/stop_check.h"

namespace numora::engine {

inline constexpr int kTicksPerTimer = 901;  // the last one is past 180 s and still steps

struct ExactFigures {
    double meetingsPerRun = 0;  // expected meetings in one 180-second run
    // With no time limit, from Start: ticks of either timer to the first
    // meeting, and walker steps to it (with only the dog moving, only the
    // dog's steps count).
    double expectedTicksToMeet = 0;
    double expectedStepsToMeet = 0;
    // Meetings per 1000 walker steps in the long run, restarts included: not
    // 1000 / expectedStepsToMeet when both move, since after a meeting on
    // Momotaro's step the restart lets him step first.
    double meetingsPer1000Steps = 0;
    // Seconds on the run's clock to the first meeting from Start, with no time
    // limit: the walkers go on past 180 s until they meet. The clock steps
    // every 200 ms and both timers tick at each step, so a meeting at tick t
    // (of either timer) comes at 0.2 s × ceil(t / 2).
    double expectedSecondsToMeet = 0;
    // Within one 180-second run, as a run is played and simulated: the chance
    // that it has no meeting at all, and the mean time of its first meeting
    // over the runs that have one (0 if no run can).
    double chanceOfNoMeetingInRun = 0;
    double meanSecondsToMeetInRun = 0;
};

// The figures of one mode (kBothMove or kOneMoves) for the given starting
// points. Deterministic. The first-meeting figures of both moving come
// from one linear solve over the pairs of points of each shape, made on the
// first call (milliseconds) and kept; later calls only look them up. Throws
// std::runtime_error if that solve does not converge (see solveBothSearching
// in exact_checks.h); a later call tries again.
ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// Only the expected meetings per run: cheaper, for the map. With both
// searching, the chain's pass over a run is made for every dog start at once,
// over one pair of points of each shape up to the square's symmetries, and
// kept for the last Momotaro's point, so that a call for another dog with the
// same Momotaro (a click on the map) only adds up the restarts; the figure is
// the same to the last bit either way. Safe to call from several threads at
// once.
double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

// Expected meetings per run for every starting point of the dog at once
// (index latticeIndex(dog)), Momotaro starting at momo: with both moving,
// the first-meeting chances from every pair in one pass, then each dog start
// by the renewal rule. The pass is the one exactMeetingsPerRun keeps. Gives
// up at the first check of stop that says so, and then returns an empty
// vector and keeps nothing of the pass it left unfinished.
std::vector<double> meetingsPerRunForEveryDogStart(std::int16_t mode, LatticePoint momo, const StopCheck& stop = {});

// Expected walker steps to the first meeting, with no time limit, for every
// starting point of the dog at once (index latticeIndex(dog)), Momotaro
// starting at momo. With both moving, the linear solve of exactFigures
// (kept, and throwing as it does); with only the dog, a direct solve.
std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo);

// The chance that the first meeting of a walk from momo and dog comes at tick
// t of either timer (t = 1 to 2 * kTicksPerTimer; index 0 unused), for the
// walk that begins with the dog's tick (dogFirst, as a run does) and the one
// that begins with Momotaro's (momoFirst, as after a restart that the dog's
// tick carried out; all zero with only the dog moving, where every walk
// begins with the dog). From the chain's kept pass for Momotaro's point, as
// exactMeetingsPerRun takes it (and throws as it does), or with only the dog
// its direct solve. What the renewal rule turns into meetings per run and
// into their distribution (meeting_counts.h, meetings_distribution.h).
struct FirstMeetingChances {
    std::vector<double> dogFirst, momoFirst;
};
FirstMeetingChances firstMeetingChancesInRun(std::int16_t mode, LatticePoint momo, LatticePoint dog);

}  // namespace numora::engine
