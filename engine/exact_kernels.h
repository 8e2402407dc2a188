// The exact chain's inner loops, each built twice (for processors with AVX2
// and for any x86-64) and chosen at run time by chainCode() (exact_checks.h),
// and what they share: the lattice's points and each point's eight steps.
// Not part of the engine's interface: only the exact answer's own files
// (exact*.cpp) include it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "simulation/state.h"
#include "engine/exact_checks.h"

// GCC's own vectorising of the chain's gathers over the shapes (eight values
// from eight places, through 128-bit vectors) costs more than the plain
// loads, which the processor overlaps: it is turned off for those functions
// alone (measured in bench/README.md). Clang's cost model leaves them be.
#if defined(__clang__)
#define NUMORA_NOT_VECTORISED
#else
#define NUMORA_NOT_VECTORISED gnu::optimize("no-tree-vectorize")
#endif

// The build of a loop for processors with AVX2: its attribute on x86-64, none
// elsewhere (where both builds are the plain one).
#if defined(__x86_64__)
#define NUMORA_AVX2 gnu::target("avx2")
#else
#define NUMORA_AVX2
#endif

namespace numora::engine::exact_detail {

constexpr int kPoints = kLatticePoints;
constexpr int kPairs = kPoints * kPoints;  // index dog * 121 + momo, each a lattice index

// Where each of the eight directions takes a walker from each point, by the
// walker's own step rule.
const std::array<std::array<int, 8>, kPoints>& neighbours();

// True where the processor has AVX2.
bool processorHasAvx2();

// The build of the loops in use (see useChainCode); read at each pass.
std::atomic<ChainCode>& chainCodeInUse();
inline bool avx2InUse() { return chainCodeInUse().load(std::memory_order_relaxed) == ChainCode::Avx2; }

// The chain's passes are SSE code (the processor's baseline). Code before
// them, the front-end's or a library's, may leave the upper halves of the
// 256-bit and 512-bit registers dirty, and then each SSE instruction waits
// on, or merges with, bits it does not use. Called at each pass's start, this
// cleans them: one instruction where the processor has AVX, nothing elsewhere.
void cleanUpperHalves();

// ---- The chain's step -------------------------------------------------------
//
// Every figure of both walkers comes from one step, taken backward: a value
// for every pair of points before a walker's step is the mean, over his eight
// directions, of the value after it, a step onto the other walker (the
// meeting) left out. Pairs are laid out with the mover's point as the row, so
// the step adds whole rows, which vectorises.

// out[r] = 1/8 of the sum over the eight points s that r steps to of in[s],
// each without its element s (the meeting). Rows of kPoints, kPairs values
// each side.
void stepRows(const double* in, double* out);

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

// The map's sums, eight dog starts at a time: meetingsByRenewal<8>, built
// twice like the chain's step (the same sums in the same order, so the same
// figures to the bit).
constexpr int kRenewalSideBySide = 8;
void renewalEight(const double* fD, const double* fM, std::size_t stride, int kTicks, double* out);

}  // namespace numora::engine::exact_detail
