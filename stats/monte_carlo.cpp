/*
 * Plays seeded simulation runs on several threads and reduces them to averages, spreads and a
 * paired comparison. playRuns cuts the run indices into contiguous ranges, one for each worker,
 * which writes only its own elements, so the result vectors need no lock. The shared atomic
 * counter serves progress reports alone. Results stay indexed by run, which lets compare set run i
 * against run i.
 */
#include "monte_carlo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "headless_run.h"

namespace numora::stats {
namespace {

std::uint64_t mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void playRange(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first, long long last,
               ModeRuns& out, std::atomic<long long>& done) {
    for (long long i = first; i < last; ++i) {
        // The seed depends on the run index and not on the worker, so the split cannot change a
        // result. Seed and mode are mixed before i is added; with a plain sum, run 1 of seed 5
        // would repeat run 0 of seed 6.
        MixingRandom random(mix(mix(seed ^ static_cast<std::uint64_t>(mode + 2)) + static_cast<std::uint64_t>(i)));
        SimulationState s = placedState(mode, momo, dog);
        const RunResult r = playRun(s, random);
        out.meetings[static_cast<std::size_t>(i)] = r.meetCount;
        out.firstMeetingSeconds[static_cast<std::size_t>(i)] = r.firstMeetingSeconds;
        done.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace

ModeRuns playRuns(std::int16_t mode, LatticePoint momo, LatticePoint dog, long long runs, std::uint64_t seed, int threads,
                  const std::function<void(long long)>& progress) {
    ModeRuns out;
    out.meetings.resize(static_cast<std::size_t>(runs));
    out.firstMeetingSeconds.resize(static_cast<std::size_t>(runs));
    std::atomic<long long> done{0};
    std::vector<std::thread> workers;
    // Rounded up so that no run is left over: 10 runs on 4 threads give ranges of 3, 3, 3 and 1.
    // threads must be at least 1.
    const long long chunk = (runs + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
        // Clamped because rounding up can use up the runs early: with 5 runs on 4 threads the last
        // range is 5 to 5, empty.
        const long long first = std::min(runs, t * chunk);
        const long long last = std::min(runs, first + chunk);
        workers.emplace_back(playRange, mode, momo, dog, seed, first, last, std::ref(out), std::ref(done));
    }
    if (progress) {
        while (done.load(std::memory_order_relaxed) < runs) {
            progress(done.load(std::memory_order_relaxed));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // Workers hold references to out and done, so they must end before the return; joining also
    // makes their writes visible here.
    for (std::thread& w : workers) w.join();
    if (progress) progress(runs);
    return out;
}

ModeSummary summarize(const ModeRuns& runs) {
    ModeSummary s;
    const auto n = static_cast<double>(runs.meetings.size());
    if (runs.meetings.empty()) return s;
    double sum = 0;
    for (const std::int16_t m : runs.meetings) {
        sum += m;
        ++s.countDistribution[m];
    }
    s.mean = sum / n;
    double squares = 0;
    for (const std::int16_t m : runs.meetings) squares += (m - s.mean) * (m - s.mean);
    // The sample deviation divides by n - 1, so a single run gets 0 and an interval of no width.
    s.standardDeviation = runs.meetings.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    // A deviation of 2 over 400 runs gives 1.959964 * 2 / 20, about 0.196 either side.
    const double half = 1.959964 * s.standardDeviation / std::sqrt(n);
    s.ciLow = s.mean - half;
    s.ciHigh = s.mean + half;

    std::vector<float> firsts;
    for (const float f : runs.firstMeetingSeconds)
        if (f >= 0) firsts.push_back(f);
    s.shareWithoutMeeting = 1.0 - static_cast<double>(firsts.size()) / n;
    if (!firsts.empty()) {
        double total = 0;
        for (const float f : firsts) total += f;
        s.meanFirstMeetingSeconds = total / static_cast<double>(firsts.size());
        std::sort(firsts.begin(), firsts.end());
        const std::size_t mid = firsts.size() / 2;
        s.medianFirstMeetingSeconds = firsts.size() % 2 == 1 ? firsts[mid] : (firsts[mid - 1] + firsts[mid]) / 2.0;
    }
    return s;
}

PairedComparison compare(const ModeRuns& both, const ModeRuns& one) {
    PairedComparison c;
    // Runs past the end of the shorter list have no partner and are left out.
    const std::size_t n = std::min(both.meetings.size(), one.meetings.size());
    if (n == 0) return c;
    for (std::size_t i = 0; i < n; ++i) {
        if (both.meetings[i] > one.meetings[i]) c.bothMoreOften += 1;
        else if (both.meetings[i] < one.meetings[i]) c.bothFewer += 1;
        else c.equal += 1;
    }
    c.bothMoreOften /= static_cast<double>(n);
    c.bothFewer /= static_cast<double>(n);
    c.equal /= static_cast<double>(n);
    return c;
}

}  // namespace numora::stats
