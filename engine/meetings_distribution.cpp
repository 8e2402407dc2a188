/*
 * Builds the distribution of meetings per run from the renewal rule's chances and answers tail
 * questions about it. A request is checked first, then looked up in a small store shared by all
 * callers, and computed only on a miss. Callers get copies, so a later eviction cannot touch what
 * they hold.
 */
#include "engine/meetings_distribution.h"

#include <algorithm>
#include <deque>

#include "engine/exact.h"
#include "engine/meeting_counts.h"

#ifndef NUMORA_NO_THREADS
#include <mutex>
#endif

namespace numora::engine {

namespace {

bool onBoard(LatticePoint p) {
    return p.x >= kLatticeMin && p.x <= kLatticeMax && p.y >= kLatticeMin && p.y <= kLatticeMax;
}

// The chances of every count by the renewal rule (meeting_counts.h), those
// past maxCount gathered into beyond.
MeetingsDistribution computed(std::int16_t mode, LatticePoint momo, LatticePoint dog, int maxCount) {
    const std::vector<double> exactly = meetingCountsByRenewal(firstMeetingChancesInRun(mode, momo, dog));
    MeetingsDistribution d;
    d.mode = mode;
    d.momo = momo;
    d.dog = dog;
    d.chance.assign(static_cast<std::size_t>(maxCount) + 1, 0.0);
    // With maxCount 2 and chances for counts 0 to 4, counts 0 to 2 keep their own places and those
    // of 3 and 4 add up in beyond.
    for (std::size_t k = 0; k < exactly.size(); ++k) (k < d.chance.size() ? d.chance[k] : d.beyond) += exactly[k];
    return d;
}

// The last few distributions asked for: a class's two modes from one pair of
// points, and a second class's.
class KeptDistributions {
public:
    MeetingsDistribution get(std::int16_t mode, LatticePoint momo, LatticePoint dog, int maxCount) {
        {
            [[maybe_unused]] const auto lock = guard();
            for (const MeetingsDistribution& d : kept_)
                if (d.mode == mode && d.momo == momo && d.dog == dog &&
                    static_cast<int>(d.chance.size()) == maxCount + 1)
                    return d;
        }
        // Computed with the lock released, so that other threads' lookups need not wait for it.
        // Two threads missing the same key both compute it and both store it, which costs a slot
        // but gives equal results.
        MeetingsDistribution fresh = computed(mode, momo, dog, maxCount);
        [[maybe_unused]] const auto lock = guard();
        kept_.push_front(fresh);
        // The oldest stored entry goes first; a hit does not move an entry forward.
        if (kept_.size() > 4) kept_.pop_back();
        return fresh;
    }

private:
#ifdef NUMORA_NO_THREADS
    static int guard() { return 0; }
#else
    std::unique_lock<std::mutex> guard() { return std::unique_lock(mutex_); }
    std::mutex mutex_;
#endif
    std::deque<MeetingsDistribution> kept_;
};

}  // namespace

double MeetingsDistribution::mean() const {
    double m = 0;
    for (std::size_t k = 0; k < chance.size(); ++k) m += static_cast<double>(k) * chance[k];
    return m;
}

double MeetingsDistribution::atLeast(int k) const {
    double p = beyond;
    // Adds from the largest count down to k: with 5 counts held and k = 3 it takes chance[4] and
    // chance[3], then stops.
    for (std::size_t i = chance.size(); i-- > 0 && static_cast<int>(i) >= k;) p += chance[i];
    return p;
}

MeetingsDistribution meetingsDistribution(std::int16_t mode, LatticePoint momo, LatticePoint dog, int maxCount) {
    if ((mode != kBothMove && mode != kOneMoves) || !onBoard(momo) || !onBoard(dog) || maxCount < 1 ||
        maxCount > kMaxDistributionCounts)
        return {mode, momo, dog, {}, 0};
    static KeptDistributions kept;
    return kept.get(mode, momo, dog, maxCount);
}

int plausibleMaximum(const MeetingsDistribution& d, double tail) {
    // An empty distribution starts at -1, skips the loop and is raised to 0 by the max below.
    int k = static_cast<int>(d.chance.size()) - 1;
    while (k > 0 && d.atLeast(k) < tail) --k;
    return std::max(k, 0);
}

}  // namespace numora::engine
