#include "engine/meetings_distribution.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/exact.h"

#ifndef NUMORA_NO_THREADS
#include <mutex>
#endif

namespace numora::engine {

namespace {

constexpr int kRunTicks = 2 * kTicksPerTimer;

bool onBoard(LatticePoint p) {
    return p.x >= kLatticeMin && p.x <= kLatticeMax && p.y >= kLatticeMin && p.y <= kLatticeMax;
}

// The renewal rule with the count as a dimension: G_k(L, X) is the chance of
// at least k meetings in the L ticks left when a walk from the starting points
// begins with X to step (0 the dog, 1 Momotaro). A first meeting at the
// walk's tick t is followed by the restart tick, and the next walk begins with
// whoever stepped at tick t: X again for odd t, the other for even t. So
//   G_0 = 1,  G_k(L, X) = sum over t = 1..L of f_X(t) G_{k-1}(L - t - 1, X'),
// with G_{k-1}(L') for L' below 1 being 1 for k - 1 = 0 and 0 otherwise.
MeetingsDistribution computed(std::int16_t mode, LatticePoint momo, LatticePoint dog, int maxCount) {
    const FirstMeetingChances f = firstMeetingChancesInRun(mode, momo, dog);
    const std::array<const std::vector<double>*, 2> first{&f.dogFirst, &f.momoFirst};
    const auto rows = static_cast<std::size_t>(kRunTicks) + 1;
    // G of the previous count at L = 0..kRunTicks, for each walker first.
    std::array<std::vector<double>, 2> previous{std::vector<double>(rows, 1.0), std::vector<double>(rows, 1.0)};
    std::array<std::vector<double>, 2> next{std::vector<double>(rows, 0.0), std::vector<double>(rows, 0.0)};
    std::vector<double> atLeast{1.0};  // G_k(kRunTicks, dog first), k = 0, 1, …
    for (int k = 1; k <= maxCount + 1; ++k) {
        const double before = k == 1 ? 1.0 : 0.0;  // G_{k-1} with no tick left
        for (int x = 0; x < 2; ++x) {
            const std::vector<double>& fx = *first[static_cast<std::size_t>(x)];
            std::vector<double>& g = next[static_cast<std::size_t>(x)];
            g[0] = 0.0;
            const double* same = previous[static_cast<std::size_t>(x)].data();
            const double* other = previous[static_cast<std::size_t>(1 - x)].data();
            for (int L = 1; L <= kRunTicks; ++L) {
                // previous[·][0] is G_{k-1} with no tick left, like the
                // meeting at the last tick (t = L), which leaves less.
                double odd = 0.0, even = 0.0;
                for (int t = 1; t <= L - 1; t += 2) odd += fx[static_cast<std::size_t>(t)] * same[L - t - 1];
                for (int t = 2; t <= L - 1; t += 2) even += fx[static_cast<std::size_t>(t)] * other[L - t - 1];
                g[static_cast<std::size_t>(L)] = odd + even + fx[static_cast<std::size_t>(L)] * before;
            }
        }
        std::swap(previous, next);
        atLeast.push_back(previous[0][static_cast<std::size_t>(kRunTicks)]);
    }
    MeetingsDistribution d;
    d.mode = mode;
    d.momo = momo;
    d.dog = dog;
    for (int k = 0; k <= maxCount; ++k)
        d.chance.push_back(
            std::max(0.0, atLeast[static_cast<std::size_t>(k)] - atLeast[static_cast<std::size_t>(k) + 1]));
    d.beyond = std::max(0.0, atLeast.back());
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
        MeetingsDistribution fresh = computed(mode, momo, dog, maxCount);
        [[maybe_unused]] const auto lock = guard();
        kept_.push_front(fresh);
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
    int k = static_cast<int>(d.chance.size()) - 1;
    while (k > 0 && d.atLeast(k) < tail) --k;
    return std::max(k, 0);
}

}  // namespace numora::engine
