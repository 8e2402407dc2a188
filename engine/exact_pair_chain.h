// The chain over the pairs of both walkers' points: its step, the chances of
// the first meeting tick by tick from every pair, the same over one pair of
// each shape, and the pass over a run kept for the last Momotaro's point.
// Not part of the engine's interface: only the exact answer's own files
// (exact*.cpp) include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "simulation/run_control.h"
#include "engine/exact.h"
#include "engine/exact_kernels.h"
#include "engine/stop_check.h"

namespace numora::engine::exact_detail {

// A value for every pair before the dog's step (first half, index
// dog * 121 + momo) and before Momotaro's (second half, the same index).
using PairVector = std::vector<double>;
constexpr std::size_t kUnknowns = 2 * static_cast<std::size_t>(kPairs);

constexpr int kRunTicks = 2 * kTicksPerTimer;  // of either timer in a run
constexpr std::size_t kRunRow = static_cast<std::size_t>(kRunTicks) + 1;

// The chain's step, backward, for mode: out = Q x. Before the dog's step the
// value is the mean over his step of the value before Momotaro's; before
// Momotaro's, the mean over his step of the value before the dog's. With
// only the dog moving, Momotaro's tick moves nobody and meets nobody.
class ChainStep {
public:
    explicit ChainStep(std::int16_t mode) : mode_(mode) {}
    // x and out of kUnknowns values each.
    void operator()(const PairVector& x, PairVector& out);

private:
    std::int16_t mode_;
    std::vector<double> a_ = std::vector<double>(kPairs), b_ = std::vector<double>(kPairs);
};

// The chance of meeting on the next step, from every pair: the first tick's
// value of the first-meeting times. With dogStepOnly, only the dog's steps
// count (Momotaro's half stays zero).
PairVector meetingOnTheNextStep(bool dogStepOnly);

// The chance that the first meeting comes at exactly tick t of a walk, from
// every pair at once (for the walk that starts with the dog to step, the first
// half; with Momotaro, the second): tick 1 the next step's meeting, each
// later tick one chain step back from the one before.
class FirstMeetingTimes {
public:
    explicit FirstMeetingTimes(std::int16_t mode)
        : step_(mode), now_(meetingOnTheNextStep(mode != kBothMove)), next_(kUnknowns) {}
    int tick() const { return tick_; }
    double dogFirst(std::size_t pair) const { return now_[pair]; }
    double momoFirst(std::size_t pair) const { return now_[static_cast<std::size_t>(kPairs) + pair]; }
    void advance() {
        step_(now_, next_);
        now_.swap(next_);
        ++tick_;
    }

private:
    ChainStep step_;
    PairVector now_, next_;
    int tick_ = 1;
};

constexpr double kSecondsPerInstant = kTickMilliseconds / 1000.0;  // one step of the run's clock

// The first meeting within one run, from the chance that it comes at each
// clock step (at[i], i = 1..instants).
struct FirstMeetingInRun {
    double chanceOfNone = 1.0;
    double meanSeconds = 0.0;  // over the runs that meet; 0 if none can
};
FirstMeetingInRun firstMeetingInRun(const std::vector<double>& at);

// ---- The same pass over a run, one pair of each shape ------------------------
//
// The step rule is the same seen in a mirror or turned a quarter: a pair of
// points and its image under such a symmetry of the square have the same
// first-meeting chances. The pass over a run therefore needs one pair of each
// orbit (about an eighth of them), not all 14,641, and fits in the
// processor's nearest cache. Only the symmetries the step rule really keeps
// are used (checked on the table, not assumed), so a changed rule still gives
// the right figures, only more slowly.
class PairOrbits {
public:
    static const PairOrbits& get() {
        static const PairOrbits orbits;
        return orbits;
    }
    std::size_t count() const { return count_; }
    std::size_t of(std::size_t pair) const { return of_[pair]; }
    // Per orbit, the orbit after each of the eight steps of the dog (of
    // Momotaro), or count() for a step onto the other walker.
    const std::uint16_t* afterDog(std::size_t orbit) const { return &afterDog_[orbit * 8]; }
    const std::uint16_t* afterMomo(std::size_t orbit) const { return &afterMomo_[orbit * 8]; }
    // A pair of the orbit, as dog * 121 + momo.
    std::size_t member(std::size_t orbit) const { return member_[orbit]; }

private:
    PairOrbits();
    std::size_t count_ = 0;
    std::vector<std::uint16_t> of_, afterDog_, afterMomo_;
    std::vector<std::size_t> member_;
};

// The mean of x over the eight slots `to` names, summed in their order. The
// eight 16-bit indices are read as two 64-bit words and taken apart in
// general registers: the loads, not the additions, bound the chain's
// passes, and eight loads of one index each would double them.
[[gnu::always_inline]] inline double meanOverEight(const double* x, const std::uint16_t* to) {
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, to, sizeof low);
    std::memcpy(&high, to + 4, sizeof high);
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) sum += x[(low >> (16 * k)) & 0xFFFF];
    for (int k = 0; k < 4; ++k) sum += x[(high >> (16 * k)) & 0xFFFF];
    return sum * 0.125;
}

// The chances of the first meeting at each tick of a run, from every start of
// the dog with Momotaro at one point: one backward pass of the chain gives
// them all, [dog * kRunRow + t] for t = 1..kRunTicks.
struct RunChances {
    std::int16_t mode;
    int momo;
    std::vector<double> dogFirst, momoFirst;
    double meetingsPerRun(int dog) const;
    // The same for every dog start, eight at a time; empty if stop says so
    // between two eights.
    std::vector<double> meetingsPerRunForEveryDog(const StopCheck& stop) const;
    // A run begins with the dog's tick; ticks 2i - 1 and 2i are clock step i.
    FirstMeetingInRun firstMeeting(int dog) const;
};

// The pass over a run for Momotaro at momo (a lattice index), over one pair
// of each shape. The last Momotaro's pass is kept: a click on the map moves
// only the dog, and his figures then need only the renewal rule, not the
// chain again. The same figures as a fresh pass, to the last bit: the pass is
// the same whichever dog is asked for. Threads may ask at once; each gets a
// whole entry, and one that misses computes its own. A pass that stop cut
// short is neither kept nor given: null.
std::shared_ptr<const RunChances> keptRunChances(std::int16_t mode, int momo, const StopCheck& stop = {});

// The same pass over every pair, never kept: the check on the one over the
// shapes.
std::shared_ptr<const RunChances> runChancesOverEveryPair(std::int16_t mode, int momo);

}  // namespace numora::engine::exact_detail
