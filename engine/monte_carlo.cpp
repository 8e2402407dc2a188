/*
 * Plays many runs of both modes and reduces them to summary figures. Worker threads take chunks of
 * runs, play each chunk once per mode in lanes, and count the results into their own tally,
 * pairing the modes run by run. After the parallel loop the tallies are merged, and the summaries
 * are worked out from the merged counts alone. These counts are whole numbers, so neither the
 * split among workers nor the order of merging changes a figure.
 */
#include "engine/monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "simulation/headless_run.h"
#include "engine/lanes.h"
#include "engine/parallel.h"

namespace numora::engine {
namespace {

void countInto(std::vector<long long>& bins, std::size_t index, long long n) {
    // The bins grow to the largest index seen, so tallies of different lengths can be merged.
    if (bins.size() <= index) bins.resize(index + 1, 0);
    bins[index] += n;
}

struct PairTally {
    ModeTally both, one;
    long long bothMore = 0, bothFewer = 0;
};

}  // namespace

void ModeTally::add(int meetings, int firstMeetingInstant) {
    ++runs_;
    countInto(byCount_, static_cast<std::size_t>(meetings), 1);
    // Runs that never met are left out here, so the sum of these bins is the number of runs that
    // met, which summarize relies on.
    if (firstMeetingInstant > 0) countInto(byFirstInstant_, static_cast<std::size_t>(firstMeetingInstant), 1);
}

void ModeTally::merge(const ModeTally& other) {
    runs_ += other.runs_;
    for (std::size_t i = 0; i < other.byCount_.size(); ++i) countInto(byCount_, i, other.byCount_[i]);
    for (std::size_t i = 0; i < other.byFirstInstant_.size(); ++i)
        countInto(byFirstInstant_, i, other.byFirstInstant_[i]);
}

ModeSummary summarize(const ModeTally& tally) {
    ModeSummary s;
    s.runs = tally.runs();
    s.runsWithCount = tally.runsWithCount();
    // Without runs the divisions by n below would give NaN; the summary keeps its defaults.
    if (s.runs == 0) return s;
    const auto n = static_cast<double>(s.runs);
    double sum = 0;
    for (std::size_t c = 0; c < s.runsWithCount.size(); ++c)
        sum += static_cast<double>(c) * static_cast<double>(s.runsWithCount[c]);
    s.mean = sum / n;
    double squares = 0;
    for (std::size_t c = 0; c < s.runsWithCount.size(); ++c)
        squares += (static_cast<double>(c) - s.mean) * (static_cast<double>(c) - s.mean) *
                   static_cast<double>(s.runsWithCount[c]);
    // Divided by n - 1, as the mean is estimated from the same runs; a single run would divide by
    // zero and gets 0 instead.
    s.standardDeviation = s.runs > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    if (s.runs >= kMinRunsForInterval) {
        const double half = 1.959964 * s.standardDeviation / std::sqrt(n);
        s.ci95 = std::pair{s.mean - half, s.mean + half};
    }

    const std::vector<long long>& first = tally.runsFirstMeetingAt();
    long long met = 0;
    double instants = 0;
    for (std::size_t k = 0; k < first.size(); ++k) {
        met += first[k];
        instants += static_cast<double>(k) * static_cast<double>(first[k]);
    }
    s.shareWithoutMeeting = 1.0 - static_cast<double>(met) / n;
    if (met > 0) {
        constexpr double kSecondsPerInstant = 0.2;
        s.meanFirstMeetingSeconds = instants / static_cast<double>(met) * kSecondsPerInstant;
        if (met > 1) {
            const double mean = instants / static_cast<double>(met);
            double spread = 0;
            for (std::size_t k = 0; k < first.size(); ++k)
                spread +=
                    (static_cast<double>(k) - mean) * (static_cast<double>(k) - mean) * static_cast<double>(first[k]);
            s.firstMeetingSecondsDeviation = std::sqrt(spread / static_cast<double>(met - 1)) * kSecondsPerInstant;
        }
        // The middle one or two of the sorted first meetings.
        const auto nth = [&](long long rank) {
            long long seen = 0;
            // The rank counts from 0. With two runs first meeting at step 1 and one at step 2,
            // rank 1 gives step 1 (2 > 1) and rank 2 gives step 2 (3 > 2).
            for (std::size_t k = 0; k < first.size(); ++k)
                if ((seen += first[k]) > rank) return static_cast<double>(k);
            return 0.0;
        };
        // For 5 runs that met both ranks are 2, the middle one; for 4 they are 1 and 2, and the
        // median is their average.
        s.medianFirstMeetingSeconds = (nth((met - 1) / 2) + nth(met / 2)) / 2.0 * kSecondsPerInstant;
    }
    return s;
}

std::uint64_t runSeed(std::uint64_t seed, std::int16_t mode, long long i) {
    // The mode is mixed in before i is added, so the two modes' seeds do not run along one shared
    // sequence. The lanes' runs are defined by this same rule, and changing it changes every
    // figure a given seed yields.
    return splitmix64(splitmix64(seed ^ static_cast<std::uint64_t>(mode + 2)) + static_cast<std::uint64_t>(i));
}

Simulation simulate(LatticePoint momo, LatticePoint dog, long long runs, std::uint64_t seed, int threads,
                    const std::function<void(long long)>& progress) {
    // One tally for each worker, indexed by the worker's number, so counting needs no lock.
    std::vector<PairTally> tallies(static_cast<std::size_t>(threads));
    // Runs go in chunks of a few lane groups, played in lanes mode by mode
    // and then paired run for run.
    constexpr long long kChunk = 64;
    const LaneWidth width = lanesInUse();
    // Rounded up: 100 runs make 2 chunks, the second with only 36 runs, which is why n is cut to
    // what remains.
    const long long chunks = (runs + kChunk - 1) / kChunk;
    parallelFor(
        chunks, threads, 8,
        [&](long long c, int worker) {
            PairTally& t = tallies[static_cast<std::size_t>(worker)];
            const long long first = c * kChunk;
            const auto n = static_cast<std::size_t>(std::min(kChunk, runs - first));
            std::array<RunResult, kChunk> both, one;
            playRunsInLanes(width, kBothMove, momo, dog, seed, first, std::span(both).first(n));
            playRunsInLanes(width, kOneMoves, momo, dog, seed, first, std::span(one).first(n));
            // Both arrays start at the same run number, so index i is the same run of either mode;
            // the pairing depends on that.
            for (std::size_t i = 0; i < n; ++i) {
                t.both.add(both[i].meetCount, both[i].firstMeetingInstant);
                t.one.add(one[i].meetCount, one[i].firstMeetingInstant);
                t.bothMore += both[i].meetCount > one[i].meetCount;
                t.bothFewer += both[i].meetCount < one[i].meetCount;
            }
        },
        progress ? std::function<void(long long)>([&](long long done) { progress(std::min(runs, done * kChunk)); })
                 : std::function<void(long long)>());

    PairTally total;
    for (const PairTally& t : tallies) {
        total.both.merge(t.both);
        total.one.merge(t.one);
        total.bothMore += t.bothMore;
        total.bothFewer += t.bothFewer;
    }
    Simulation result{summarize(total.both), summarize(total.one), {}};
    if (runs > 0) {
        const auto n = static_cast<double>(runs);
        // The third share is what remains of the runs after more and fewer, so the ties need no
        // counter of their own.
        result.paired = {static_cast<double>(total.bothMore) / n, static_cast<double>(total.bothFewer) / n,
                         static_cast<double>(runs - total.bothMore - total.bothFewer) / n};
    }
    return result;
}

}  // namespace numora::engine
