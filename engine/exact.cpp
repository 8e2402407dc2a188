#include "engine/exact.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#ifndef NUMORA_NO_THREADS
#include <mutex>
#endif
#include <stdexcept>
#include <string>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "simulation/run_control.h"
#include "engine/failure.h"

// GCC's own vectorising of the chain's gathers over the shapes (eight values
// from eight places, through 128-bit vectors) costs more than the plain
// loads, which the processor overlaps: it is turned off for those functions
// alone (measured in bench/README.md). Clang's cost model leaves them be.
#if defined(__clang__)
#define NUMORA_NOT_VECTORISED
#else
#define NUMORA_NOT_VECTORISED gnu::optimize("no-tree-vectorize")
#endif

namespace numora::engine {
namespace {

constexpr int kPoints = kLatticePoints;
constexpr int kPairs = kPoints * kPoints;  // index dog * 121 + momo, each a lattice index

// Where each of the eight directions takes a walker from each point, by the
// walker's own step rule.
const std::array<std::array<int, 8>, kPoints>& neighbours() {
    static const auto table = [] {
        std::array<std::array<int, 8>, kPoints> t{};
        for (int p = 0; p < kPoints; ++p) {
            const LatticePoint from = latticePoint(p);
            for (int d = 1; d <= 8; ++d) {
                const LatticeStep to = stepFrom(from.x, from.y, d);
                t[static_cast<std::size_t>(p)][static_cast<std::size_t>(d - 1)] = latticeIndex(to.x, to.y);
            }
        }
        return t;
    }();
    return table;
}

// ---- The chain's step -------------------------------------------------------
//
// Every figure of both walkers comes from one step, taken backward: a value
// for every pair of points before a walker's step is the mean, over his eight
// directions, of the value after it, a step onto the other walker (the
// meeting) left out. Pairs are laid out with the mover's point as the row, so
// the step adds whole rows, which vectorises.

// out[r] = 1/8 of the sum over the eight points s that r steps to of in[s],
// each without its element s (the meeting). Rows of kPoints.
[[gnu::always_inline]] inline void stepRowsBody(const double* in, double* out) {
    const auto& nb = neighbours();
    for (int r = 0; r < kPoints; ++r) {
        double* o = out + r * kPoints;
        std::fill(o, o + kPoints, 0.0);
        for (int k = 0; k < 8; ++k) {
            const int s = nb[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            const double* row = in + s * kPoints;
            for (int c = 0; c < s; ++c) o[c] += row[c];
            for (int c = s + 1; c < kPoints; ++c) o[c] += row[c];
        }
        for (int c = 0; c < kPoints; ++c) o[c] *= 0.125;
    }
}

// The same loop built twice: for processors with AVX2 and for any other.
void stepRowsPlain(const double* in, double* out) { stepRowsBody(in, out); }
#if defined(__x86_64__)
[[gnu::target("avx2")]] void stepRowsAvx2(const double* in, double* out) { stepRowsBody(in, out); }
bool processorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
void stepRowsAvx2(const double* in, double* out) { stepRowsBody(in, out); }
bool processorHasAvx2() { return false; }
#endif

// The chain's passes below are SSE code (the processor's baseline). Code
// before them, the front-end's or a library's, may leave the upper halves of
// the 256-bit and 512-bit registers dirty, and then each SSE instruction
// waits on, or merges with, bits it does not use. Cleaning them at the
// passes' start costs one instruction where the processor has AVX.
#if defined(__x86_64__)
[[gnu::target("avx")]] void zeroUpperHalves() { _mm256_zeroupper(); }
void cleanUpperHalves() {
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx");
    }();
    if (hasAvx) zeroUpperHalves();
}
#else
void cleanUpperHalves() {}
#endif

std::atomic<ChainCode>& chainCodeInUse() {
    static std::atomic<ChainCode> code{
        processorHasAvx2() && std::getenv("NUMORA_PLAIN_CHAIN") == nullptr ? ChainCode::Avx2 : ChainCode::Plain};
    return code;
}

void stepRows(const double* in, double* out) {
    if (chainCodeInUse().load(std::memory_order_relaxed) == ChainCode::Avx2) stepRowsAvx2(in, out);
    else stepRowsPlain(in, out);
}

void transpose(const double* in, double* out) {
    for (int a = 0; a < kPoints; ++a)
        for (int b = 0; b < kPoints; ++b) out[b * kPoints + a] = in[a * kPoints + b];
}

// A value for every pair before the dog's step (first half, index
// dog * 121 + momo) and before Momotaro's (second half, the same index).
using PairVector = std::vector<double>;
constexpr std::size_t kUnknowns = 2 * static_cast<std::size_t>(kPairs);

// The chain's step, backward, for mode: out = Q x. Before the dog's step the
// value is the mean over his step of the value before Momotaro's; before
// Momotaro's, the mean over his step of the value before the dog's. With
// only the dog moving, Momotaro's tick moves nobody and meets nobody.
class ChainStep {
public:
    explicit ChainStep(std::int16_t mode) : mode_(mode) {}
    void operator()(const PairVector& x, PairVector& out) {
        const double* xDog = x.data();
        const double* xMomo = x.data() + kPairs;
        double* outDog = out.data();
        double* outMomo = out.data() + kPairs;
        stepRows(xMomo, outDog);
        if (mode_ == kBothMove) {
            // His step as rows: the pairs turned to have his point as the row.
            transpose(xDog, a_.data());
            stepRows(a_.data(), b_.data());
            transpose(b_.data(), outMomo);
        } else {
            std::copy(xDog, xDog + kPairs, outMomo);
        }
    }

private:
    std::int16_t mode_;
    std::vector<double> a_ = std::vector<double>(kPairs), b_ = std::vector<double>(kPairs);
};

// The chance of meeting on the next step, from every pair: the first tick's
// value of the first-meeting times. With dogStepOnly, only the dog's steps
// count (Momotaro's half stays zero).
PairVector meetingOnTheNextStep(bool dogStepOnly) {
    const auto& nb = neighbours();
    PairVector b(kUnknowns, 0.0);
    for (int d = 0; d < kPoints; ++d)
        for (int k = 0; k < 8; ++k) {
            const int to = nb[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)];
            b[static_cast<std::size_t>(d * kPoints + to)] += 0.125;  // the dog steps onto him
            if (!dogStepOnly) b[static_cast<std::size_t>(kPairs + to * kPoints + d)] += 0.125;  // he steps onto the dog
        }
    return b;
}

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

// Expected meetings in a run of kTicks ticks from the starting points, from
// the first-meeting chances of the walks that start there with the dog to
// step (fD[t * stride]) and with Momotaro (fM[t * stride]), t = 1..kTicks,
// for C sets of starting points side by side (the chances of set c at
// fD[t * stride + c]); set c's figure goes to out[c]. Each set's sums run in
// the same order whatever C, so its figure is the same to the last bit.
// N(L, first) is the expected meetings in the L ticks left when a walk from
// the starting points begins with `first` to step. A meeting at the walk's
// tick t is followed by the restart tick; the next walk begins with the walker
// who stepped at tick t (the timers alternate, so tick t + 2 is his again).
template <int C>
[[gnu::always_inline]] inline void meetingsByRenewal(const double* fD, const double* fM, std::size_t stride, int kTicks,
                                                     double* out) {
    const auto rows = static_cast<std::size_t>(kTicks) + 1;
    // N(L, dog first) and N(L, Momotaro first), C at each L.
    std::vector<double> nD(rows * C, 0.0), nM(rows * C, 0.0);
    std::array<double, C> cumD{}, cumM{};
    for (int L = 1; L <= kTicks; ++L) {
        const auto l = static_cast<std::size_t>(L);
        std::array<double, C> sD, sM;
        for (int c = 0; c < C; ++c) {
            cumD[c] += fD[l * stride + c];
            cumM[c] += fM[l * stride + c];
            sD[c] = cumD[c];
            sM[c] = cumM[c];
        }
        for (int t = 1; t <= L - 2; ++t) {
            const std::size_t left = static_cast<std::size_t>(L - t - 1) * C;
            // Odd t: the walk's first walker met; even t: the other one.
            const bool odd = (t & 1) != 0;
            const double* afterD = (odd ? nD : nM).data() + left;
            const double* afterM = (odd ? nM : nD).data() + left;
            const double* d = fD + static_cast<std::size_t>(t) * stride;
            const double* m = fM + static_cast<std::size_t>(t) * stride;
            for (int c = 0; c < C; ++c) {
                sD[c] += d[c] * afterD[c];
                sM[c] += m[c] * afterM[c];
            }
        }
        for (int c = 0; c < C; ++c) {
            nD[l * C + static_cast<std::size_t>(c)] = sD[c];
            nM[l * C + static_cast<std::size_t>(c)] = sM[c];
        }
    }
    for (int c = 0; c < C; ++c) out[c] = nD[static_cast<std::size_t>(kTicks) * C + static_cast<std::size_t>(c)];
}

// The map's sums, eight dog starts at a time, built twice like the chain's
// step (the same sums in the same order, so the same figures to the bit).
constexpr int kRenewalSideBySide = 8;
void renewalEightPlain(const double* fD, const double* fM, std::size_t stride, int kTicks, double* out) {
    meetingsByRenewal<kRenewalSideBySide>(fD, fM, stride, kTicks, out);
}
#if defined(__x86_64__)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d load(const double* p) { return _mm256_loadu_pd(p); }
// sum + a b, rounded after the multiply and after the add.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d mulAdd(__m256d sum, __m256d a, __m256d b) {
    return _mm256_add_pd(sum, _mm256_mul_pd(a, b));
}
// The same sums as meetingsByRenewal<8>, each a multiply and then an add
// (no fused multiply-add), in the same order of t, so the same to the bit.
// Two lengths at a time, L and L + 1: the sums of L + 1 read N up to
// N(L - 1) only, so both run through t together and load the chances at t
// once for both; the loads, not the arithmetic, bound these sums.
[[gnu::target("avx2")]] void renewalEightAvx2(const double* fD, const double* fM, std::size_t stride, int kTicks,
                                              double* out) {
    constexpr std::size_t C = kRenewalSideBySide;
    static_assert(C == 8, "two registers of four");
    const auto rows = static_cast<std::size_t>(kTicks) + 1;
    std::vector<double> nD(rows * C, 0.0), nM(rows * C, 0.0);
    __m256d cumD0 = _mm256_setzero_pd(), cumD1 = cumD0, cumM0 = cumD0, cumM1 = cumD0;
    int L = 1;
    for (; L <= kTicks; L += 2) {
        const bool two = L + 1 <= kTicks;
        const auto l = static_cast<std::size_t>(L);
        cumD0 = _mm256_add_pd(cumD0, load(fD + l * stride));
        cumD1 = _mm256_add_pd(cumD1, load(fD + l * stride + 4));
        cumM0 = _mm256_add_pd(cumM0, load(fM + l * stride));
        cumM1 = _mm256_add_pd(cumM1, load(fM + l * stride + 4));
        __m256d sD0 = cumD0, sD1 = cumD1, sM0 = cumM0, sM1 = cumM1;
        if (two) {
            cumD0 = _mm256_add_pd(cumD0, load(fD + (l + 1) * stride));
            cumD1 = _mm256_add_pd(cumD1, load(fD + (l + 1) * stride + 4));
            cumM0 = _mm256_add_pd(cumM0, load(fM + (l + 1) * stride));
            cumM1 = _mm256_add_pd(cumM1, load(fM + (l + 1) * stride + 4));
        }
        __m256d tD0 = cumD0, tD1 = cumD1, tM0 = cumM0, tM1 = cumM1;  // the sums of L + 1
        for (int t = 1; t <= L - 2; ++t) {
            // Odd t: the walk's first walker met; even t: the other one.
            const bool odd = (t & 1) != 0;
            const std::size_t left = static_cast<std::size_t>(L - t - 1) * C;
            const double* afterD = (odd ? nD : nM).data() + left;
            const double* afterM = (odd ? nM : nD).data() + left;
            const double* d = fD + static_cast<std::size_t>(t) * stride;
            const double* m = fM + static_cast<std::size_t>(t) * stride;
            __m256d d0 = load(d), d1 = load(d + 4), m0 = load(m), m1 = load(m + 4);
            // Kept in registers: left to itself the compiler folds each load
            // into both multiplies, loading the chances twice.
            asm("" : "+x"(d0), "+x"(d1), "+x"(m0), "+x"(m1));
            sD0 = mulAdd(sD0, d0, load(afterD));
            sD1 = mulAdd(sD1, d1, load(afterD + 4));
            sM0 = mulAdd(sM0, m0, load(afterM));
            sM1 = mulAdd(sM1, m1, load(afterM + 4));
            if (two) {
                tD0 = mulAdd(tD0, d0, load(afterD + C));
                tD1 = mulAdd(tD1, d1, load(afterD + C + 4));
                tM0 = mulAdd(tM0, m0, load(afterM + C));
                tM1 = mulAdd(tM1, m1, load(afterM + C + 4));
            }
        }
        _mm256_storeu_pd(&nD[l * C], sD0);
        _mm256_storeu_pd(&nD[l * C + 4], sD1);
        _mm256_storeu_pd(&nM[l * C], sM0);
        _mm256_storeu_pd(&nM[l * C + 4], sM1);
        if (!two) break;
        // L + 1's last term, t = L - 1, its length left 1.
        if (L >= 2) {
            const int t = L - 1;
            const bool odd = (t & 1) != 0;
            const double* afterD = (odd ? nD : nM).data() + C;
            const double* afterM = (odd ? nM : nD).data() + C;
            const double* d = fD + static_cast<std::size_t>(t) * stride;
            const double* m = fM + static_cast<std::size_t>(t) * stride;
            tD0 = mulAdd(tD0, load(d), load(afterD));
            tD1 = mulAdd(tD1, load(d + 4), load(afterD + 4));
            tM0 = mulAdd(tM0, load(m), load(afterM));
            tM1 = mulAdd(tM1, load(m + 4), load(afterM + 4));
        }
        _mm256_storeu_pd(&nD[(l + 1) * C], tD0);
        _mm256_storeu_pd(&nD[(l + 1) * C + 4], tD1);
        _mm256_storeu_pd(&nM[(l + 1) * C], tM0);
        _mm256_storeu_pd(&nM[(l + 1) * C + 4], tM1);
    }
    for (std::size_t c = 0; c < C; ++c) out[c] = nD[static_cast<std::size_t>(kTicks) * C + c];
}
#else
void renewalEightAvx2(const double* fD, const double* fM, std::size_t stride, int kTicks, double* out) {
    meetingsByRenewal<kRenewalSideBySide>(fD, fM, stride, kTicks, out);
}
#endif
void renewalEight(const double* fD, const double* fM, std::size_t stride, int kTicks, double* out) {
    if (chainCodeInUse().load(std::memory_order_relaxed) == ChainCode::Avx2)
        renewalEightAvx2(fD, fM, stride, kTicks, out);
    else renewalEightPlain(fD, fM, stride, kTicks, out);
}

constexpr double kSecondsPerInstant = kTickMilliseconds / 1000.0;

// The first meeting within one run, from the chance that it comes at each
// clock step (at[i], i = 1..instants).
struct FirstMeetingInRun {
    double chanceOfNone = 1.0;
    double meanSeconds = 0.0;  // over the runs that meet; 0 if none can
};
FirstMeetingInRun firstMeetingInRun(const std::vector<double>& at) {
    FirstMeetingInRun r;
    double met = 0.0, instants = 0.0;
    for (std::size_t i = 1; i < at.size(); ++i) {
        met += at[i];
        instants += static_cast<double>(i) * at[i];
    }
    r.chanceOfNone = std::max(0.0, 1.0 - met);
    r.meanSeconds = met > 0.0 ? instants / met * kSecondsPerInstant : 0.0;
    return r;
}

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
    PairOrbits() {
        const auto& nb = neighbours();
        std::vector<std::array<int, kPoints>> kept;
        for (int turn = 0; turn < 8; ++turn) {
            std::array<int, kPoints> g{};
            for (int p = 0; p < kPoints; ++p) {
                const LatticePoint q = latticePoint(p);
                int x = (turn & 1) ? kLatticeMax - q.x : q.x;
                int y = (turn & 2) ? kLatticeMax - q.y : q.y;
                if (turn & 4) std::swap(x, y);
                g[static_cast<std::size_t>(p)] = latticeIndex(x, y);
            }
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
        constexpr std::uint16_t kNone = 0xFFFF;
        of_.assign(kPairs, kNone);
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            if (of_[pair] != kNone) continue;
            const auto d = pair / kPoints, m = pair % kPoints;
            for (const auto& g : kept)
                of_[static_cast<std::size_t>(g[d]) * kPoints + static_cast<std::size_t>(g[m])] =
                    static_cast<std::uint16_t>(member_.size());
            member_.push_back(pair);
        }
        count_ = member_.size();
        afterDog_.resize(count_ * 8);
        afterMomo_.resize(count_ * 8);
        for (std::size_t o = 0; o < count_; ++o) {
            const auto d = member_[o] / kPoints, m = member_[o] % kPoints;
            for (std::size_t k = 0; k < 8; ++k) {
                const auto s = static_cast<std::size_t>(nb[d][k]);
                afterDog_[o * 8 + k] = static_cast<std::uint16_t>(s == m ? count_ : of_[s * kPoints + m]);
                const auto t = static_cast<std::size_t>(nb[m][k]);
                afterMomo_[o * 8 + k] = static_cast<std::uint16_t>(t == d ? count_ : of_[d * kPoints + t]);
            }
        }
    }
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

constexpr int kRunTicks = 2 * kTicksPerTimer;
constexpr std::size_t kRunRow = static_cast<std::size_t>(kRunTicks) + 1;

// The chances of the first meeting at each tick of a run, from every start of
// the dog with Momotaro at one point: one backward pass of the chain gives
// them all, [dog * kRunRow + t] for t = 1..kRunTicks.
struct RunChances {
    std::int16_t mode;
    int momo;
    std::vector<double> dogFirst, momoFirst;
    double meetingsPerRun(int dog) const {
        const std::size_t at = static_cast<std::size_t>(dog) * kRunRow;
        double meetings = 0.0;
        cleanUpperHalves();
        meetingsByRenewal<1>(dogFirst.data() + at, momoFirst.data() + at, 1, kRunTicks, &meetings);
        return meetings;
    }
    // The same for every dog start, eight at a time; empty if stop says so
    // between two eights.
    std::vector<double> meetingsPerRunForEveryDog(const StopCheck& stop) const {
        constexpr int kSideBySide = kRenewalSideBySide;
        constexpr std::size_t kColumns = (kPoints + kSideBySide - 1) / kSideBySide * kSideBySide;
        // Each eight's chances together, tick by tick ([eight][t][c]), so
        // that its sums read them from the nearest caches, not a row of
        // every start apart.
        constexpr std::size_t kEight = kRunRow * kSideBySide;
        std::vector<double> dogT(kRunRow * kColumns, 0.0), momoT(kRunRow * kColumns, 0.0);
        for (std::size_t d = 0; d < kPoints; ++d)
            for (std::size_t t = 0; t < kRunRow; ++t) {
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
        meetings.resize(kPoints);
        return meetings;
    }
    // A run begins with the dog's tick; ticks 2i - 1 and 2i are clock step i.
    FirstMeetingInRun firstMeeting(int dog) const {
        const double* f = dogFirst.data() + static_cast<std::size_t>(dog) * kRunRow;
        std::vector<double> at(static_cast<std::size_t>(kTicksPerTimer) + 1, 0.0);
        for (int t = 1; t <= kRunTicks; ++t) at[static_cast<std::size_t>((t + 1) / 2)] += f[t];
        return firstMeetingInRun(at);
    }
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

// The last Momotaro's chances, kept: a click on the map moves only the dog,
// and his figures then need only the renewal rule, not the chain again. The
// same figures as a fresh pass, to the last bit: the pass is the same
// whichever dog is asked for. Threads may ask at once; each gets a whole
// entry, and one that misses computes its own. A pass that stop cut short is
// neither kept nor given: null.
class KeptRunChances {
public:
    std::shared_ptr<const RunChances> get(std::int16_t mode, int momo, const StopCheck& stop = {}) {
        {
            [[maybe_unused]] const auto lock = guard();
            if (last_ && last_->mode == mode && last_->momo == momo) return last_;
        }
        std::shared_ptr<const RunChances> fresh = computeRunChances<OrbitFirstMeetingTimes>(mode, momo, stop);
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

KeptRunChances& keptRunChances() {
    static KeptRunChances kept;
    return kept;
}

}  // namespace

ChainCode chainCode() { return chainCodeInUse().load(); }

bool useChainCode(ChainCode code) {
    if (code == ChainCode::Avx2 && !processorHasAvx2()) return false;
    chainCodeInUse().store(code);
    return true;
}

namespace {

// Only the dog moves: Momotaro stands still, so the chain is the dog's 121
// points. At each instant the dog's tick steps (a restart is never pending
// then: Momotaro's tick right after a meeting carries it out). Walks side
// by side, one in each column: from its own start, with the restart after a
// meeting or (restarts false) without, as the first meeting's chances need.
// Each column's sums run in the same order whatever the other columns, so a
// walk's figures are the same to the last bit alone or beside others.
struct DogWalk {
    int start;
    bool restarts;
};
// Where the dog's steps into each point come from: for each point, the
// points d that step to it, once for each of d's directions that does, in
// the order of d and then of the direction.
struct StepsInto {
    std::array<std::uint16_t, kPoints + 1> begin{};  // point p's sources: from[begin[p]] .. from[begin[p + 1] - 1]
    std::array<std::uint8_t, 8 * kPoints> from{};
};
const StepsInto& stepsInto() {
    static const StepsInto into = [] {
        const auto& nb = neighbours();
        StepsInto t;
        std::size_t n = 0;
        for (std::size_t p = 0; p < kPoints; ++p) {
            t.begin[p] = static_cast<std::uint16_t>(n);
            for (std::size_t d = 0; d < kPoints; ++d)
                for (std::size_t k = 0; k < 8; ++k)
                    if (static_cast<std::size_t>(nb[d][k]) == p) t.from[n++] = static_cast<std::uint8_t>(d);
        }
        t.begin[kPoints] = static_cast<std::uint16_t>(n);
        return t;
    }();
    return into;
}
// The dog's step for c walks side by side: next[to * c + j] is the sum over
// the points d that step to `to`, in order, of now[d * c + j] / 8. Each
// point's sum is made in registers and stored once (added into memory one
// source at a time, the stores bound the step). Built twice like the
// chain's step.
[[gnu::always_inline]] inline void dogStepBody(const double* now, double* next, std::size_t c) {
    const auto& into = stepsInto();
    for (std::size_t p = 0; p < kPoints; ++p) {
        const std::uint8_t* first = &into.from[into.begin[p]];
        const std::uint8_t* last = &into.from[into.begin[p + 1]];
        double* to = next + p * c;
        // Columns sixteen, then four, then one at a time.
        std::size_t j = 0;
        const auto columns = [&](auto block) __attribute__((always_inline)) {
            constexpr std::size_t kBlock = decltype(block)::value;
            for (; j + kBlock <= c; j += kBlock) {
                double sum[kBlock] = {};
                for (const std::uint8_t* d = first; d != last; ++d) {
                    const double* from = now + *d * c + j;
                    for (std::size_t i = 0; i < kBlock; ++i) sum[i] += from[i] * 0.125;
                }
                for (std::size_t i = 0; i < kBlock; ++i) to[j + i] = sum[i];
            }
        };
        columns(std::integral_constant<std::size_t, 16>());
        columns(std::integral_constant<std::size_t, 4>());
        columns(std::integral_constant<std::size_t, 1>());
    }
}
// One or two walks (the figures of one pair) with their count known to the
// compiler; the map's many in a loop.
[[gnu::always_inline]] inline void dogStepAnyWidth(const double* now, double* next, std::size_t c) {
    if (c == 1) dogStepBody(now, next, 1);
    else if (c == 2) dogStepBody(now, next, 2);
    else dogStepBody(now, next, c);
}
void dogStepPlain(const double* now, double* next, std::size_t c) { dogStepAnyWidth(now, next, c); }
#if defined(__x86_64__)
[[gnu::target("avx2")]] void dogStepAvx2(const double* now, double* next, std::size_t c) {
    dogStepAnyWidth(now, next, c);
}
#else
void dogStepAvx2(const double* now, double* next, std::size_t c) { dogStepAnyWidth(now, next, c); }
#endif
void dogStep(const double* now, double* next, std::size_t c) {
    if (chainCodeInUse().load(std::memory_order_relaxed) == ChainCode::Avx2) dogStepAvx2(now, next, c);
    else dogStepPlain(now, next, c);
}

// met[instant * walks.size() + c]: the chance that walk c meets at instant
// 1..kTicksPerTimer (row 0 unused). Empty if stop says so between two instants.
std::vector<double> dogAloneMeetingChances(int m, const std::vector<DogWalk>& walks, const StopCheck& stop = {}) {
    cleanUpperHalves();
    const std::size_t c = walks.size();
    const auto mm = static_cast<std::size_t>(m);
    std::vector<double> now(kPoints * c, 0.0), next(kPoints * c);
    std::vector<double> met((static_cast<std::size_t>(kTicksPerTimer) + 1) * c, 0.0);
    for (std::size_t j = 0; j < c; ++j) now[static_cast<std::size_t>(walks[j].start) * c + j] = 1.0;
    for (int instant = 1; instant <= kTicksPerTimer; ++instant) {
        if (stopAsked(stop)) return {};
        dogStep(now.data(), next.data(), c);
        double* metNow = met.data() + static_cast<std::size_t>(instant) * c;
        for (std::size_t j = 0; j < c; ++j) {
            metNow[j] = next[mm * c + j];
            next[mm * c + j] = 0.0;
            if (walks[j].restarts)
                next[static_cast<std::size_t>(walks[j].start) * c + j] += metNow[j];  // Momotaro's tick
        }
        now.swap(next);
    }
    return met;
}

// Expected meetings in a run, for each dog start in `starts`; empty if stop
// says so.
std::vector<double> dogAloneMeetings(int m, const std::vector<int>& starts, const StopCheck& stop = {}) {
    std::vector<DogWalk> walks;
    walks.reserve(starts.size());
    for (const int start : starts) walks.push_back({start, true});
    const std::vector<double> met = dogAloneMeetingChances(m, walks, stop);
    if (met.empty()) return {};
    std::vector<double> meetings(starts.size(), 0.0);
    for (int instant = 1; instant <= kTicksPerTimer; ++instant)
        for (std::size_t j = 0; j < starts.size(); ++j)
            meetings[j] += met[static_cast<std::size_t>(instant) * starts.size() + j];
    return meetings;
}

struct DogAloneRun {
    double meetings = 0.0;
    std::vector<double> firstAt;  // [instant], 1..kTicksPerTimer
};
DogAloneRun dogAloneRun(LatticePoint momo, LatticePoint dog) {
    const int start = latticeIndex(dog);
    const std::vector<double> met = dogAloneMeetingChances(latticeIndex(momo), {{start, true}, {start, false}});
    DogAloneRun run;
    run.firstAt.assign(static_cast<std::size_t>(kTicksPerTimer) + 1, 0.0);
    for (std::size_t instant = 1; instant <= static_cast<std::size_t>(kTicksPerTimer); ++instant) {
        run.meetings += met[2 * instant];
        run.firstAt[instant] = met[2 * instant + 1];
    }
    return run;
}

double dogAloneMeetingsPerRun(LatticePoint momo, LatticePoint dog) {
    return dogAloneMeetings(latticeIndex(momo), {latticeIndex(dog)})[0];
}

}  // namespace

double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    if (mode == kOneMoves) return dogAloneMeetingsPerRun(momo, dog);
    return keptRunChances().get(mode, latticeIndex(momo))->meetingsPerRun(latticeIndex(dog));
}

FirstMeetingChances firstMeetingChancesInRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    FirstMeetingChances r;
    r.dogFirst.assign(kRunRow, 0.0);
    r.momoFirst.assign(kRunRow, 0.0);
    if (mode == kOneMoves) {
        // The dog steps at the first tick of each instant.
        const DogAloneRun run = dogAloneRun(momo, dog);
        for (std::size_t instant = 1; instant <= static_cast<std::size_t>(kTicksPerTimer); ++instant)
            r.dogFirst[2 * instant - 1] = run.firstAt[instant];
        return r;
    }
    const std::shared_ptr<const RunChances> run = keptRunChances().get(mode, latticeIndex(momo));
    const std::size_t at = static_cast<std::size_t>(latticeIndex(dog)) * kRunRow;
    std::copy_n(run->dogFirst.begin() + static_cast<std::ptrdiff_t>(at), kRunRow, r.dogFirst.begin());
    std::copy_n(run->momoFirst.begin() + static_cast<std::ptrdiff_t>(at), kRunRow, r.momoFirst.begin());
    return r;
}

double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    // The chain over every pair, never the kept pass over the orbits: this is
    // the check on it.
    return computeRunChances<FirstMeetingTimes>(mode, latticeIndex(momo))->meetingsPerRun(latticeIndex(dog));
}

namespace {

// The first meeting from the starting points, with no time limit, tick by
// tick, for the walk that starts with the dog to step and the one that starts
// with Momotaro (as after a restart that the dog's tick carried out).
struct FirstMeeting {
    double ticks = 0;             // expected ticks of either timer, E[T] = sum of P(T > t)
    double steps = 0;             // the same over ticks that step somebody
    double onDogStep = 0;         // P(the first meeting comes on a step of the dog)
    double seconds = 0;           // E[0.2 s × ceil(T / 2)], the sum of 0.2 s × P(T > 2i)
    std::vector<double> inRunAt;  // the chance of the first meeting at each clock step of a run
};

// Sums one walk's first-meeting chances a pair of ticks at a time until its
// tail is geometric.
class FirstMeetingSum {
public:
    FirstMeetingSum(std::int16_t mode, bool dogFirst) : mode_(mode), dogFirst_(dogFirst) {}
    bool done() const { return done_; }
    const FirstMeeting& figures() const { return f_; }
    // The chances of the first meeting at the walk's ticks t and t + 1 (t odd).
    void add(int t, double first, double second) {
        if (done_) return;
        double pairTicks = 0.0, pairSteps = 0.0, pairDog = 0.0;
        const double pairSeconds = kSecondsPerInstant * survive_;
        for (int u = 0; u < 2; ++u) {
            const bool dogMoves = (u == 0) == dogFirst_;
            const double met = u == 0 ? first : second;
            pairTicks += survive_;
            if (mode_ == kBothMove || dogMoves) pairSteps += survive_;
            if (dogMoves) pairDog += met;
            survive_ -= met;
        }
        f_.ticks += pairTicks;
        f_.steps += pairSteps;
        f_.onDogStep += pairDog;
        f_.seconds += pairSeconds;
        if (t < kRunTicks) {
            if (f_.inRunAt.empty()) f_.inRunAt.assign(static_cast<std::size_t>(kTicksPerTimer) + 1, 0.0);
            f_.inRunAt[static_cast<std::size_t>((t + 1) / 2)] = first + second;
        }
        // Far out the tail shrinks by a steady factor per pair of ticks; once
        // that factor holds still, the rest is a geometric series.
        const double ratio = previousPair_ > 0 ? pairTicks / previousPair_ : 0.0;
        if (t > 2 * kTicksPerTimer && std::abs(ratio - previousRatio_) < 1e-12 && ratio < 1.0) {
            const double tail = ratio / (1.0 - ratio);
            f_.ticks += pairTicks * tail;
            f_.steps += pairSteps * tail;
            f_.onDogStep += pairDog * tail;
            f_.seconds += pairSeconds * tail;
            done_ = true;
        }
        if (survive_ < 1e-15) done_ = true;
        previousPair_ = pairTicks;
        previousRatio_ = ratio;
    }

private:
    std::int16_t mode_;
    bool dogFirst_;
    FirstMeeting f_;
    double survive_ = 1.0;  // P(T > t)
    double previousPair_ = 0.0, previousRatio_ = 0.0;
    bool done_ = false;
};

// Both walks' first-meeting figures from the pair, by following the chances
// tick by tick. Throws std::runtime_error if the tail never turns geometric.
std::pair<FirstMeeting, FirstMeeting> firstMeetingTickByTick(std::int16_t mode, std::size_t pair) {
    FirstMeetingTimes times(mode);
    FirstMeetingSum dogFirst(mode, true), momoFirst(mode, false);
    while (!dogFirst.done() || !momoFirst.done()) {
        if (times.tick() > 2'000'000) failComputation("the first meeting's tail did not settle");
        const int t = times.tick();
        const double d1 = times.dogFirst(pair), m1 = times.momoFirst(pair);
        times.advance();
        dogFirst.add(t, d1, times.dogFirst(pair));
        momoFirst.add(t, m1, times.momoFirst(pair));
        times.advance();
    }
    return {dogFirst.figures(), momoFirst.figures()};
}

}  // namespace

namespace {

// ---- The first meeting as linear systems ----------------------------------
//
// With no time limit, a figure of the first meeting seen from every state at
// once solves one linear system: value = what this step adds + the mean of
// the value after it, over the eight directions, with the meeting absorbing.
// Only the dog searching: 121 states (where the dog stands), solved directly.
// Both moving: the pairs of points, once before the dog's step and once
// before Momotaro's, solved by BiCGSTAB with the chain's own step as the
// matrix.

// (I - Q) h = b for the dog alone, Momotaro at m: Q the dog's step with the
// meeting point taken out. Gaussian elimination with partial pivoting.
std::vector<double> solveDogAlone(int m, const std::vector<double>& b) {
    const auto& nb = neighbours();
    std::vector<double> a(static_cast<std::size_t>(kPoints * kPoints), 0.0);
    const auto at = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r * kPoints + c)]; };
    for (int d = 0; d < kPoints; ++d) {
        at(d, d) += 1.0;
        for (int k = 0; k < 8; ++k)
            if (nb[d][k] != m) at(d, nb[d][k]) -= 0.125;
    }
    std::vector<double> x = b;
    for (int c = 0; c < kPoints; ++c) {
        int pivot = c;
        for (int r = c + 1; r < kPoints; ++r)
            if (std::abs(at(r, c)) > std::abs(at(pivot, c))) pivot = r;
        if (pivot != c) {
            for (int k = 0; k < kPoints; ++k) std::swap(at(c, k), at(pivot, k));
            std::swap(x[static_cast<std::size_t>(c)], x[static_cast<std::size_t>(pivot)]);
        }
        for (int r = c + 1; r < kPoints; ++r) {
            const double f = at(r, c) / at(c, c);
            if (f == 0.0) continue;
            for (int k = c; k < kPoints; ++k) at(r, k) -= f * at(c, k);
            x[static_cast<std::size_t>(r)] -= f * x[static_cast<std::size_t>(c)];
        }
    }
    for (int r = kPoints - 1; r >= 0; --r) {
        double v = x[static_cast<std::size_t>(r)];
        for (int k = r + 1; k < kPoints; ++k) v -= at(r, k) * x[static_cast<std::size_t>(k)];
        x[static_cast<std::size_t>(r)] = v / at(r, r);
    }
    return x;
}

// In the long run meetings come in cycles from the starting points. A
// meeting on the dog's step is restarted by Momotaro's tick, so the dog steps
// first in the next cycle; one on Momotaro's step is restarted by the dog's
// tick, so Momotaro steps first. The rate is one meeting per mean cycle,
// weighted by how often each kind of cycle comes: from the mean steps of the
// two kinds and the chance that each ends on the dog's step.
double meetingsPer1000(double stepsDogFirst, double stepsMomoFirst, double onDogDogFirst, double onDogMomoFirst) {
    const double shareDogFirst = onDogMomoFirst / (1.0 - onDogDogFirst + onDogMomoFirst);
    return 1000.0 / (shareDogFirst * stepsDogFirst + (1.0 - shareDogFirst) * stepsMomoFirst);
}

std::vector<double> solvedOrThrow(LinearSolve solve) {
    if (!solve.converged)
        failComputation("the linear solve of the pair chain did not converge (relative residual " +
                        std::to_string(solve.relativeResidual) + ")");
    return std::move(solve.x);
}

double dot(const PairVector& a, const PairVector& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// Walker steps to the first meeting from every pair, both moving.
const PairVector& stepsBoth() {
    static const PairVector steps = solvedOrThrow(solveBothSearchingOverShapes(PairVector(kUnknowns, 1.0)));
    return steps;
}

// The chance that the first meeting comes on the dog's step, from every pair.
const PairVector& meetsOnDogStepBoth() {
    static const PairVector chance = solvedOrThrow(solveBothSearchingOverShapes(meetingOnTheNextStep(true)));
    return chance;
}

}  // namespace

namespace {

// (I - Q) x = b by BiCGSTAB, Q given as step(x, out) (out = Q x, both of
// b's length), restarted from the true residual until that is small enough.
// For the chain the matrix is an M-matrix (Q is substochastic), so its
// eigenvalues lie in the right half-plane and the iteration converges.
template <class Step>
LinearSolve biCgStab(Step&& step, const std::vector<double>& b, double tolerance, int maxIterations) {
    cleanUpperHalves();
    const std::size_t n = b.size();
    LinearSolve out;
    out.x.assign(n, 0.0);
    const double bNorm = std::sqrt(dot(b, b));
    if (bNorm == 0.0) {
        out.converged = true;
        return out;
    }
    // y = (I - Q) x
    const auto apply = [&step, n](const std::vector<double>& x, std::vector<double>& y) {
        step(x, y);
        for (std::size_t i = 0; i < n; ++i) y[i] = x[i] - y[i];
    };
    std::vector<double>& x = out.x;
    std::vector<double> r(n), rHat, p(n), v(n), s(n), t(n);
    const double goal = tolerance * bNorm;
    for (int pass = 0; pass < 3; ++pass) {
        // The residual of the answer so far, computed afresh.
        apply(x, t);
        for (std::size_t i = 0; i < n; ++i) r[i] = b[i] - t[i];
        out.relativeResidual = std::sqrt(dot(r, r)) / bNorm;
        if (out.relativeResidual <= tolerance) {
            out.converged = true;
            return out;
        }
        rHat = r;
        std::fill(p.begin(), p.end(), 0.0);
        std::fill(v.begin(), v.end(), 0.0);
        double rho = 1.0, alpha = 1.0, omega = 1.0;
        for (int iteration = 0; iteration < maxIterations; ++iteration) {
            ++out.iterations;
            const double rhoNext = dot(rHat, r);
            if (rhoNext == 0.0) break;
            const double beta = (rhoNext / rho) * (alpha / omega);
            rho = rhoNext;
            for (std::size_t i = 0; i < n; ++i) p[i] = r[i] + beta * (p[i] - omega * v[i]);
            apply(p, v);
            alpha = rho / dot(rHat, v);
            for (std::size_t i = 0; i < n; ++i) s[i] = r[i] - alpha * v[i];
            // The recurrence's residual drifts from the true one: aim below the goal.
            if (std::sqrt(dot(s, s)) < 1e-3 * goal) {
                for (std::size_t i = 0; i < n; ++i) x[i] += alpha * p[i];
                break;
            }
            apply(s, t);
            const double tt = dot(t, t);
            omega = tt > 0.0 ? dot(t, s) / tt : 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                x[i] += alpha * p[i] + omega * s[i];
                r[i] = s[i] - omega * t[i];
            }
            if (std::sqrt(dot(r, r)) < 1e-3 * goal || omega == 0.0) break;
        }
    }
    apply(x, t);
    for (std::size_t i = 0; i < n; ++i) r[i] = b[i] - t[i];
    out.relativeResidual = std::sqrt(dot(r, r)) / bNorm;
    out.converged = out.relativeResidual <= tolerance;
    return out;
}

// The chain's step over the shapes for the linear solve: each half's
// value the mean over the other half's eight steps, a meeting's slot (the
// last of each half) zero. Not vectorised by the compiler, as
// OrbitFirstMeetingTimes::advance.
[[gnu::noinline, NUMORA_NOT_VECTORISED]] void stepOverShapes(const PairOrbits& orbits, const std::vector<double>& x,
                                                             std::vector<double>& out) {
    const std::size_t n = orbits.count();
    const std::size_t half = n + 1;
    for (std::size_t o = 0; o < n; ++o) {
        out[o] = meanOverEight(x.data() + half, orbits.afterDog(o));
        out[half + o] = meanOverEight(x.data(), orbits.afterMomo(o));
    }
    out[n] = 0.0;
    out[half + n] = 0.0;
}

}  // namespace

LinearSolve solveBothSearching(const std::vector<double>& b, double tolerance, int maxIterations) {
    ChainStep step(kBothMove);
    return biCgStab(step, b, tolerance, maxIterations);
}

LinearSolve solveBothSearchingOverShapes(const std::vector<double>& b, double tolerance, int maxIterations) {
    const PairOrbits& orbits = PairOrbits::get();
    const std::size_t n = orbits.count();
    // Each half with a last slot that stays zero: where a meeting leads.
    const std::size_t half = n + 1;
    std::vector<double> reduced(2 * half, 0.0);
    for (std::size_t o = 0; o < n; ++o) {
        reduced[o] = b[orbits.member(o)];
        reduced[half + o] = b[static_cast<std::size_t>(kPairs) + orbits.member(o)];
    }
    for (std::size_t pair = 0; pair < static_cast<std::size_t>(kPairs); ++pair)
        if (b[pair] != reduced[orbits.of(pair)] ||
            b[static_cast<std::size_t>(kPairs) + pair] != reduced[half + orbits.of(pair)])
            return solveBothSearching(b, tolerance, maxIterations);  // b differs within a shape
    // The chain's step over the shapes, as OrbitFirstMeetingTimes takes it.
    const auto step = [&orbits](const std::vector<double>& x, std::vector<double>& out) {
        stepOverShapes(orbits, x, out);
    };
    LinearSolve shapes = biCgStab(step, reduced, tolerance, maxIterations);
    LinearSolve out = shapes;
    out.x.assign(kUnknowns, 0.0);
    for (std::size_t pair = 0; pair < static_cast<std::size_t>(kPairs); ++pair) {
        out.x[pair] = shapes.x[orbits.of(pair)];
        out.x[static_cast<std::size_t>(kPairs) + pair] = shapes.x[half + orbits.of(pair)];
    }
    return out;
}

ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    ExactFigures f;
    const int d = latticeIndex(dog), m = latticeIndex(momo);
    const auto setInRun = [&f](const FirstMeetingInRun& r) {
        f.chanceOfNoMeetingInRun = r.chanceOfNone;
        f.meanSecondsToMeetInRun = r.meanSeconds;
    };
    if (mode == kOneMoves) {
        const DogAloneRun run = dogAloneRun(momo, dog);
        f.meetingsPerRun = run.meetings;
        setInRun(firstMeetingInRun(run.firstAt));
        // Every meeting comes on the dog's step, and Momotaro's tick restarts
        // it: each cycle starts with the dog to step.
        const std::vector<double> steps = solveDogAlone(m, std::vector<double>(kPoints, 1.0));
        f.expectedStepsToMeet = steps[static_cast<std::size_t>(d)];
        f.expectedTicksToMeet = 2.0 * f.expectedStepsToMeet - 1.0;             // the dog's k-th step is tick 2k - 1
        f.expectedSecondsToMeet = kSecondsPerInstant * f.expectedStepsToMeet;  // at clock step k
        f.meetingsPer1000Steps = 1000.0 / f.expectedStepsToMeet;
        return f;
    }
    const std::shared_ptr<const RunChances> run = keptRunChances().get(mode, m);
    f.meetingsPerRun = run->meetingsPerRun(d);
    setInRun(run->firstMeeting(d));
    // Both moving, every tick a step.
    const std::size_t dogFirst = static_cast<std::size_t>(d * kPoints + m);
    const std::size_t momoFirst = dogFirst + static_cast<std::size_t>(kPairs);
    const PairVector& steps = stepsBoth();
    const PairVector& onDog = meetsOnDogStepBoth();
    f.expectedStepsToMeet = steps[dogFirst];
    f.expectedTicksToMeet = steps[dogFirst];
    // ceil(T / 2) = (T + 1) / 2 when T is odd, a meeting on the dog's step.
    f.expectedSecondsToMeet = kSecondsPerInstant * 0.5 * (steps[dogFirst] + onDog[dogFirst]);
    f.meetingsPer1000Steps = meetingsPer1000(steps[dogFirst], steps[momoFirst], onDog[dogFirst], onDog[momoFirst]);
    return f;
}

ExactFigures exactFiguresTickByTick(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    ExactFigures f;
    f.meetingsPerRun = pairChainMeetingsPerRun(mode, momo, dog);
    const auto [dogFirst, momoFirst] =
        firstMeetingTickByTick(mode, static_cast<std::size_t>(latticeIndex(dog) * kPoints + latticeIndex(momo)));
    f.expectedTicksToMeet = dogFirst.ticks;
    f.expectedStepsToMeet = dogFirst.steps;
    f.expectedSecondsToMeet = dogFirst.seconds;
    const FirstMeetingInRun inRun = firstMeetingInRun(dogFirst.inRunAt);
    f.chanceOfNoMeetingInRun = inRun.chanceOfNone;
    f.meanSecondsToMeetInRun = inRun.meanSeconds;
    // With only the dog moving, every cycle starts with the dog to step.
    f.meetingsPer1000Steps =
        mode == kBothMove ? meetingsPer1000(dogFirst.steps, momoFirst.steps, dogFirst.onDogStep, momoFirst.onDogStep)
                          : 1000.0 / dogFirst.steps;
    return f;
}

std::vector<double> meetingsPerRunForEveryDogStart(std::int16_t mode, LatticePoint momo, const StopCheck& stop) {
    if (mode == kOneMoves) {
        std::vector<int> starts(kPoints);
        for (int d = 0; d < kPoints; ++d) starts[static_cast<std::size_t>(d)] = d;
        return dogAloneMeetings(latticeIndex(momo), starts, stop);
    }
    const std::shared_ptr<const RunChances> run = keptRunChances().get(mode, latticeIndex(momo), stop);
    return run ? run->meetingsPerRunForEveryDog(stop) : std::vector<double>{};
}

std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo) {
    const int m = latticeIndex(momo);
    if (mode == kOneMoves) return solveDogAlone(m, std::vector<double>(kPoints, 1.0));
    const PairVector& steps = stepsBoth();
    std::vector<double> out(kPoints);
    for (int d = 0; d < kPoints; ++d)
        out[static_cast<std::size_t>(d)] = steps[static_cast<std::size_t>(d * kPoints + m)];
    return out;
}

}  // namespace numora::engine
