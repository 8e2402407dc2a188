#include "engine/exact_kernels.h"

#include <algorithm>
#include <cstdlib>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "simulation/run_control.h"

namespace numora::engine::exact_detail {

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

namespace {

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

// The same loop built twice: for processors with AVX2 and for any other.
void stepRowsPlain(const double* in, double* out) { stepRowsBody(in, out); }
[[NUMORA_AVX2]] void stepRowsAvx2(const double* in, double* out) { stepRowsBody(in, out); }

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

#if defined(__x86_64__)
[[gnu::target("avx")]] void zeroUpperHalves() { _mm256_zeroupper(); }
#endif

}  // namespace

bool processorHasAvx2() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void cleanUpperHalves() {
#if defined(__x86_64__)
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx");
    }();
    if (hasAvx) zeroUpperHalves();
#endif
}

std::atomic<ChainCode>& chainCodeInUse() {
    static std::atomic<ChainCode> code{
        processorHasAvx2() && std::getenv("NUMORA_PLAIN_CHAIN") == nullptr ? ChainCode::Avx2 : ChainCode::Plain};
    return code;
}

void stepRows(const double* in, double* out) { (avx2InUse() ? stepRowsAvx2 : stepRowsPlain)(in, out); }

void renewalEight(const double* fD, const double* fM, std::size_t stride, int kTicks, double* out) {
    (avx2InUse() ? renewalEightAvx2 : renewalEightPlain)(fD, fM, stride, kTicks, out);
}

}  // namespace numora::engine::exact_detail

// The build in use, for the checks (exact_checks.h).
namespace numora::engine {

ChainCode chainCode() { return exact_detail::chainCodeInUse().load(); }

bool useChainCode(ChainCode code) {
    if (code == ChainCode::Avx2 && !exact_detail::processorHasAvx2()) return false;
    exact_detail::chainCodeInUse().store(code);
    return true;
}

}  // namespace numora::engine
