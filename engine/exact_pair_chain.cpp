/*
 * Steps the two walkers' first-meeting chances backward tick by tick, starting from the chance of
 * meeting on the very next step, and turns them into figures for a run. The pass goes either over
 * every pair of points or over one pair per symmetry orbit, and at each tick copies out the values
 * for one Momotaro point and every dog start. The resulting RunChances then needs no more chain
 * steps: the renewal sums give expected meetings, and ticks grouped in twos give the first
 * meeting's time. The last completed orbit pass is kept for reuse, under a mutex where threads are
 * built in.
 */
#include "engine/exact_pair_chain.h"

#include <algorithm>
#include <array>
#ifndef NUMORA_NO_THREADS
#include <mutex>
#endif

namespace numora::engine::exact_detail {
namespace {

void transpose(const double* in, double* out) {
    for (int a = 0; a < kPoints; ++a)
        for (int b = 0; b < kPoints; ++b) out[b * kPoints + a] = in[a * kPoints + b];
}

}  // namespace

// x and out must be different vectors: out's first half is written before x's first half is read.
// The scratch tables a_ and b_ belong to the object, so two threads must not share one ChainStep.
void ChainStep::operator()(const PairVector& x, PairVector& out) {
    const double* xDog = x.data();
    const double* xMomo = x.data() + kPairs;
    double* outDog = out.data();
    double* outMomo = out.data() + kPairs;
    // The halves cross because the steps alternate: after the dog's step it is Momotaro's turn.
    // The dog's point is already the row here, so no turning is needed.
    stepRows(xMomo, outDog);
    if (mode_ == kBothMove) {
        // His step as rows: the pairs turned to have his point as the row.
        transpose(xDog, a_.data());
        stepRows(a_.data(), b_.data());
        transpose(b_.data(), outMomo);
    } else {
        // His tick changes no pair, so the value before it is the value before the dog's next
        // step.
        std::copy(xDog, xDog + kPairs, outMomo);
    }
}

PairVector meetingOnTheNextStep(bool dogStepOnly) {
    const auto& nb = neighbours();
    PairVector b(kUnknowns, 0.0);
    for (int d = 0; d < kPoints; ++d)
        for (int k = 0; k < 8; ++k) {
            const int to = nb[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)];
            // Adding, not assigning, keeps the sum right should two directions lead to the same
            // point. Pairs more than one step apart stay zero.
            b[static_cast<std::size_t>(d * kPoints + to)] += 0.125;  // the dog steps onto him
            // Here d is Momotaro's point and `to` the dog's, the reverse of the line above, so the
            // index is still dog first.
            if (!dogStepOnly) b[static_cast<std::size_t>(kPairs + to * kPoints + d)] += 0.125;  // he steps onto the dog
        }
    return b;
}

// at[0] is ignored, and an empty vector gives chance of none 1 and mean 0. With at[1] = at[3] =
// 0.25, met is 0.5 and instants 0.25 + 0.75 = 1, so the chance of none is 0.5 and the mean is 1 /
// 0.5 = 2 clock steps, turned into seconds.
FirstMeetingInRun firstMeetingInRun(const std::vector<double>& at) {
    FirstMeetingInRun r;
    double met = 0.0, instants = 0.0;
    for (std::size_t i = 1; i < at.size(); ++i) {
        met += at[i];
        instants += static_cast<double>(i) * at[i];
    }
    // Rounding can carry the sum slightly above 1; the floor keeps the chance from going negative.
    r.chanceOfNone = std::max(0.0, 1.0 - met);
    r.meanSeconds = met > 0.0 ? instants / met * kSecondsPerInstant : 0.0;
    return r;
}

PairOrbits::PairOrbits() {
    const auto& nb = neighbours();
    std::vector<std::array<int, kPoints>> kept;
    // The three bits of turn give the square's eight symmetries: mirror x, mirror y, then swap the
    // axes. Turn 5, for example, takes (x, y) to (y, kLatticeMax - x), a quarter turn.
    for (int turn = 0; turn < 8; ++turn) {
        std::array<int, kPoints> g{};
        for (int p = 0; p < kPoints; ++p) {
            const LatticePoint q = latticePoint(p);
            int x = (turn & 1) ? kLatticeMax - q.x : q.x;
            int y = (turn & 2) ? kLatticeMax - q.y : q.y;
            if (turn & 4) std::swap(x, y);
            g[static_cast<std::size_t>(p)] = latticeIndex(x, y);
        }
        // A symmetry is kept if stepping and then mapping reaches the same points as mapping and
        // then stepping. Both lists are sorted because a symmetry may permute the directions. Turn
        // 0 changes nothing and so passes, which leaves every pair with an orbit.
        bool keepsTheRule = true;
        for (int p = 0; p < kPoints && keepsTheRule; ++p) {
            std::array<int, 8> mapped{}, direct{};
            for (std::size_t k = 0; k < 8; ++k) {
                mapped[k] = g[static_cast<std::size_t>(nb[static_cast<std::size_t>(p)][k])];
                direct[k] = nb[static_cast<std::size_t>(g[static_cast<std::size_t>(p)])][k];
            }
            std::sort(mapped.begin(), mapped.end());
            std::sort(direct.begin(), direct.end());
            keepsTheRule = mapped == direct;
        }
        if (keepsTheRule) kept.push_back(g);
    }
    // Orbit numbers, and count_ as the meeting mark, are at most 14,641, so 16 bits hold them and
    // none equals kNone.
    constexpr std::uint16_t kNone = 0xFFFF;
    of_.assign(kPairs, kNone);
    for (std::size_t pair = 0; pair < kPairs; ++pair) {
        if (of_[pair] != kNone) continue;
        const auto d = pair / kPoints, m = pair % kPoints;
        // Both points go through the same symmetry. Symmetries that give the same image just write
        // the same number again.
        for (const auto& g : kept)
            of_[static_cast<std::size_t>(g[d]) * kPoints + static_cast<std::size_t>(g[m])] =
                static_cast<std::uint16_t>(member_.size());
        // Pushed only after the loop above has used member_.size() as this orbit's number. Pairs
        // are scanned upward, so the member is the orbit's lowest pair.
        member_.push_back(pair);
    }
    count_ = member_.size();
    afterDog_.resize(count_ * 8);
    afterMomo_.resize(count_ * 8);
    for (std::size_t o = 0; o < count_; ++o) {
        const auto d = member_[o] / kPoints, m = member_[o] % kPoints;
        for (std::size_t k = 0; k < 8; ++k) {
            const auto s = static_cast<std::size_t>(nb[d][k]);
            // count_ is one past the last orbit, the slot that OrbitFirstMeetingTimes holds at
            // zero, so a meeting needs no branch in the sums.
            afterDog_[o * 8 + k] = static_cast<std::uint16_t>(s == m ? count_ : of_[s * kPoints + m]);
            const auto t = static_cast<std::size_t>(nb[m][k]);
            afterMomo_[o * 8 + k] = static_cast<std::uint16_t>(t == d ? count_ : of_[d * kPoints + t]);
        }
    }
}

namespace {

// FirstMeetingTimes over the orbits: the same chances, one value per orbit.
// Each value's sum runs over the eight steps in the same order as the full
// chain's, a meeting adding an exact zero where the full chain skips it.
class OrbitFirstMeetingTimes {
public:
    explicit OrbitFirstMeetingTimes(std::int16_t mode) : mode_(mode), orbits_(PairOrbits::get()) {
        const std::size_t n = orbits_.count();
        // Each half with a last slot that stays zero: where a meeting leads.
        dog_.assign(n + 1, 0.0);
        momo_.assign(n + 1, 0.0);
        nextDog_.assign(n + 1, 0.0);
        nextMomo_.assign(n + 1, 0.0);
        // The table covers every pair, but one member per orbit is enough to fill the slots. The
        // object then stands at tick 1.
        const PairVector first = meetingOnTheNextStep(mode != kBothMove);
        for (std::size_t o = 0; o < n; ++o) {
            dog_[o] = first[orbits_.member(o)];
            momo_[o] = first[static_cast<std::size_t>(kPairs) + orbits_.member(o)];
        }
    }
    double dogFirst(std::size_t pair) const { return dog_[orbits_.of(pair)]; }
    double momoFirst(std::size_t pair) const { return momo_[orbits_.of(pair)]; }
    // Not vectorised by the compiler (see NUMORA_NOT_VECTORISED).
    [[gnu::noinline, NUMORA_NOT_VECTORISED]] void advance() {
        const std::size_t n = orbits_.count();
        for (std::size_t o = 0; o < n; ++o) nextDog_[o] = meanOverEight(momo_.data(), orbits_.afterDog(o));
        if (mode_ == kBothMove) {
            for (std::size_t o = 0; o < n; ++o) nextMomo_[o] = meanOverEight(dog_.data(), orbits_.afterMomo(o));
        } else {
            // Copies the zero slot along with the orbits, so it survives the swap.
            std::copy(dog_.begin(), dog_.end(), nextMomo_.begin());
        }
        dog_.swap(nextDog_);
        momo_.swap(nextMomo_);
    }

private:
    std::int16_t mode_;
    const PairOrbits& orbits_;
    std::vector<double> dog_, momo_, nextDog_, nextMomo_;
};

// Times: FirstMeetingTimes (every pair) or OrbitFirstMeetingTimes. Null if
// stop says so between two ticks.
template <class Times>
std::shared_ptr<const RunChances> computeRunChances(std::int16_t mode, int momo, const StopCheck& stop = {}) {
    cleanUpperHalves();
    auto c = std::make_shared<RunChances>();
    c->mode = mode;
    c->momo = momo;
    c->dogFirst.assign(kPoints * kRunRow, 0.0);
    c->momoFirst.assign(kPoints * kRunRow, 0.0);
    const std::size_t m = static_cast<std::size_t>(momo);
    Times times(mode);
    // Tick 1 is ready on construction, so each tick is read before advancing, and the last needs
    // no advance. Index 0 of each row stays zero.
    for (int t = 1; t <= kRunTicks; ++t) {
        if (stopAsked(stop)) return nullptr;
        for (std::size_t d = 0; d < kPoints; ++d) {
            const std::size_t pair = d * kPoints + m;
            c->dogFirst[d * kRunRow + static_cast<std::size_t>(t)] = times.dogFirst(pair);
            c->momoFirst[d * kRunRow + static_cast<std::size_t>(t)] = times.momoFirst(pair);
        }
        if (t < kRunTicks) times.advance();
    }
    return c;
}

// The last Momotaro's chances (see keptRunChances).
class KeptRunChances {
public:
    // The lock is held only to look up and to store, not during the pass, so threads that miss
    // together may each compute, and the last to finish is kept. The shared pointer keeps a
    // caller's entry alive after it is replaced.
    std::shared_ptr<const RunChances> get(std::int16_t mode, int momo, const StopCheck& stop = {}) {
        {
            [[maybe_unused]] const auto lock = guard();
            if (last_ && last_->mode == mode && last_->momo == momo) return last_;
        }
        std::shared_ptr<const RunChances> fresh = computeRunChances<OrbitFirstMeetingTimes>(mode, momo, stop);
        // A stopped pass leaves the earlier entry in place.
        if (!fresh) return nullptr;
        [[maybe_unused]] const auto lock = guard();
        last_ = fresh;
        return fresh;
    }

private:
#ifdef NUMORA_NO_THREADS
    static int guard() { return 0; }
#else
    std::unique_lock<std::mutex> guard() { return std::unique_lock(mutex_); }
    std::mutex mutex_;
#endif
    std::shared_ptr<const RunChances> last_;
};

}  // namespace

double RunChances::meetingsPerRun(int dog) const {
    const std::size_t at = static_cast<std::size_t>(dog) * kRunRow;
    double meetings = 0.0;
    cleanUpperHalves();
    meetingsByRenewal<1>(dogFirst.data() + at, momoFirst.data() + at, 1, kRunTicks, &meetings);
    return meetings;
}

std::vector<double> RunChances::meetingsPerRunForEveryDog(const StopCheck& stop) const {
    constexpr int kSideBySide = kRenewalSideBySide;
    // Rounded up to whole eights: 121 starts take 128 columns, and the last seven stay zero.
    constexpr std::size_t kColumns = (kPoints + kSideBySide - 1) / kSideBySide * kSideBySide;
    // Each eight's chances together, tick by tick ([eight][t][c]), so
    // that its sums read them from the nearest caches, not a row of
    // every start apart.
    constexpr std::size_t kEight = kRunRow * kSideBySide;
    std::vector<double> dogT(kRunRow * kColumns, 0.0), momoT(kRunRow * kColumns, 0.0);
    for (std::size_t d = 0; d < kPoints; ++d)
        for (std::size_t t = 0; t < kRunRow; ++t) {
            // Dog 10 at tick t, for example, lands in the second eight (10 / 8 = 1), column 2:
            // kEight + 8t + 2.
            const std::size_t at = d / kSideBySide * kEight + t * kSideBySide + d % kSideBySide;
            dogT[at] = dogFirst[d * kRunRow + t];
            momoT[at] = momoFirst[d * kRunRow + t];
        }
    std::vector<double> meetings(kColumns);
    for (std::size_t c = 0; c < kColumns; c += kSideBySide) {
        if (stopAsked(stop)) return {};
        const std::size_t eight = c / kSideBySide * kEight;
        renewalEight(dogT.data() + eight, momoT.data() + eight, kSideBySide, kRunTicks, meetings.data() + c);
    }
    // Drops the padding columns.
    meetings.resize(kPoints);
    return meetings;
}

FirstMeetingInRun RunChances::firstMeeting(int dog) const {
    const double* f = dogFirst.data() + static_cast<std::size_t>(dog) * kRunRow;
    std::vector<double> at(static_cast<std::size_t>(kTicksPerTimer) + 1, 0.0);
    // Ticks 5 and 6 both go to step 3, and the last tick to step kTicksPerTimer, the end of at.
    // Only dogFirst is read, as the dog steps first in a run.
    for (int t = 1; t <= kRunTicks; ++t) at[static_cast<std::size_t>((t + 1) / 2)] += f[t];
    return firstMeetingInRun(at);
}

std::shared_ptr<const RunChances> keptRunChances(std::int16_t mode, int momo, const StopCheck& stop) {
    static KeptRunChances kept;
    return kept.get(mode, momo, stop);
}

// Goes around the kept entry, neither reading nor replacing it.
std::shared_ptr<const RunChances> runChancesOverEveryPair(std::int16_t mode, int momo) {
    return computeRunChances<FirstMeetingTimes>(mode, momo);
}

}  // namespace numora::engine::exact_detail
