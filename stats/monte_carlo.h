// Many whole runs through the simulation's own headless run, as the window
// plays them, and their figures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "control_panel.h"
#include "state.h"

namespace numora::stats {

struct ModeRuns {
    std::vector<std::int16_t> meetings;         // per run
    std::vector<float> firstMeetingSeconds;     // per run; -1 when none
};

struct ModeSummary {
    double mean = 0;
    double standardDeviation = 0;
    double ciLow = 0;   // 95 % confidence interval of the mean
    double ciHigh = 0;
    std::map<int, long long> countDistribution;  // meetings -> runs
    double meanFirstMeetingSeconds = 0;          // over runs with a meeting
    double medianFirstMeetingSeconds = 0;
    double shareWithoutMeeting = 0;
};

struct PairedComparison {
    double bothMoreOften = 0;  // shares of paired runs: searching together met more often,
    double bothFewer = 0;      // fewer times,
    double equal = 0;          // or as often as waiting
};

// Plays `runs` runs of one mode (kBothMove or kDogMoves) from the starting
// points. Run i draws from its own stream seeded by (seed, mode, i), so the
// result is the same for any number of threads. progress(done) is called now
// and then from the calling thread, if given.
ModeRuns playRuns(std::int16_t mode, LatticePoint momo, LatticePoint dog, long long runs, std::uint64_t seed, int threads,
                  const std::function<void(long long)>& progress = {});

ModeSummary summarize(const ModeRuns& runs);

// Run i of one mode against run i of the other.
PairedComparison compare(const ModeRuns& both, const ModeRuns& one);

}  // namespace numora::stats
