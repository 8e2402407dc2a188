#include "engine/meeting_counts.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace numora::engine {

namespace {

using Spectrum = std::vector<std::complex<double>>;

// An in-place fast Fourier transform of a power-of-two length, its roots
// given (roots[k] = e^(-2πik/n), k < n/2); inverse: the conjugate transform,
// not yet divided by the length.
void transform(Spectrum& a, const Spectrum& roots, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t stride = n / len;
        for (std::size_t i = 0; i < n; i += len)
            for (std::size_t k = 0; k < len / 2; ++k) {
                const double wr = roots[k * stride].real(),
                             wi = inverse ? -roots[k * stride].imag() : roots[k * stride].imag();
                const std::complex<double> u = a[i + k], x = a[i + k + len / 2];
                // The product written out: std::complex's own checks for
                // infinities cost more than the transform.
                const std::complex<double> v(x.real() * wr - x.imag() * wi, x.real() * wi + x.imag() * wr);
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
    }
}

Spectrum rootsOf(std::size_t n) {
    Spectrum roots(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        roots[k] = std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n));
    return roots;
}

Spectrum spectrumOf(const std::vector<double>& v, const Spectrum& roots) {
    Spectrum a(2 * roots.size());
    for (std::size_t i = 0; i < v.size() && i < a.size(); ++i) a[i] = v[i];
    transform(a, roots, false);
    return a;
}

}  // namespace

std::vector<double> meetingCountsByRenewal(const FirstMeetingChances& first) {
    const std::size_t ticks = first.dogFirst.size() > 0 ? first.dogFirst.size() - 1 : 0;
    // A walk's first-meeting chances split by who met: at odd ticks the
    // walker who began it (the next walk begins with him), at even ticks the
    // other one. [p]: the walk begins with the dog (0) or Momotaro (1).
    const std::vector<double>* f[2] = {&first.dogFirst, &first.momoFirst};
    std::vector<double> odd[2], even[2];
    for (int p = 0; p < 2; ++p) {
        odd[p].assign(ticks + 1, 0.0);
        even[p].assign(ticks + 1, 0.0);
        for (std::size_t t = 1; t <= ticks && t < f[p]->size(); ++t) ((t & 1) != 0 ? odd : even)[p][t] = (*f[p])[t];
    }
    // g[p][r + 1]: the chance of k or more meetings in r ticks left, r from
    // -1 (a meeting on the run's last tick leaves its restart owed) to ticks.
    // A meeting at tick t of a walk with L ticks left leaves L - t - 1, so
    // g_k(L) = sum over t of chance(t) g_(k-1)(L - t - 1): a convolution,
    // made by the fast transform, whose rounding (about 1e-16 of the largest
    // chance) is far below the chances kept. k = 0: certain everywhere.
    const std::size_t width = ticks + 2;
    std::size_t n = 1;
    while (n < 2 * width) n <<= 1;
    const Spectrum roots = rootsOf(n);
    Spectrum fOdd[2], fEven[2];
    for (int p = 0; p < 2; ++p) {
        fOdd[p] = spectrumOf(odd[p], roots);
        fEven[p] = spectrumOf(even[p], roots);
    }
    std::vector<double> g[2] = {std::vector<double>(width, 1.0), std::vector<double>(width, 1.0)};
    std::vector<double> atLeast{1.0};
    const auto times = [](std::complex<double> a, std::complex<double> b) {
        return std::complex<double>(a.real() * b.real() - a.imag() * b.imag(),
                                    a.real() * b.imag() + a.imag() * b.real());
    };
    Spectrum both(n);
    for (std::size_t k = 1; k <= ticks; ++k) {
        // Both walks' chances are real: one transform carries them, the
        // dog's as its real part and Momotaro's as its imaginary part.
        std::fill(both.begin(), both.end(), std::complex<double>());
        for (std::size_t i = 0; i < width; ++i) both[i] = {g[0][i], g[1][i]};
        transform(both, roots, false);
        Spectrum sum(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::complex<double> a = both[i], b = std::conj(both[(n - i) % n]);
            const std::complex<double> dog = (a + b) * 0.5, momo = (a - b) * std::complex<double>(0, -0.5);
            // The walker who met at an odd tick begins the next walk.
            const std::complex<double> sumDog = times(fOdd[0][i], dog) + times(fEven[0][i], momo);
            const std::complex<double> sumMomo = times(fOdd[1][i], momo) + times(fEven[1][i], dog);
            sum[i] = sumDog + std::complex<double>(-sumMomo.imag(), sumMomo.real());
        }
        transform(sum, roots, true);
        for (int p = 0; p < 2; ++p) {
            // (chance * g)[m] sums chance(t) g(index m - t), index = r + 1:
            // it belongs to L = m, stored at L + 1.
            g[p][0] = 0.0;
            for (std::size_t left = 0; left + 1 < width; ++left) {
                const double v = (p == 0 ? sum[left].real() : sum[left].imag()) / static_cast<double>(n);
                g[p][left + 1] = std::clamp(v, 0.0, 1.0);
            }
        }
        const double reached = g[0][width - 1];
        if (reached < kNegligibleChance) break;
        atLeast.push_back(std::min(reached, atLeast.back()));
    }
    std::vector<double> exactly(atLeast.size());
    for (std::size_t k = 0; k < atLeast.size(); ++k)
        exactly[k] = atLeast[k] - (k + 1 < atLeast.size() ? atLeast[k + 1] : 0.0);
    return exactly;
}

std::vector<double> exactMeetingCounts(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    return meetingCountsByRenewal(firstMeetingChancesInRun(mode, momo, dog));
}

double meanCount(const std::vector<double>& chances) {
    double mean = 0.0;
    for (std::size_t k = 0; k < chances.size(); ++k) mean += static_cast<double>(k) * chances[k];
    return mean;
}

}  // namespace numora::engine

namespace numora::engine {

ExactCounts exactCounts(LatticePoint momo, LatticePoint dog) {
    ExactCounts c{exactMeetingCounts(kBothMove, momo, dog), exactMeetingCounts(kOneMoves, momo, dog), 0};
    c.oneAsOftenOrMore = oneAsOftenOrMore(c.both, c.one);
    return c;
}

double oneAsOftenOrMore(const std::vector<double>& both, const std::vector<double>& one) {
    // tail[k]: the chance of k or more meetings waiting.
    std::vector<double> tail(one.size() + 1, 0.0);
    for (std::size_t k = one.size(); k-- > 0;) tail[k] = tail[k + 1] + one[k];
    double share = 0.0;
    for (std::size_t k = 0; k < both.size() && k < tail.size(); ++k) share += both[k] * tail[k];
    return share;
}

}  // namespace numora::engine
