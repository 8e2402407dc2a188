#include "engine/exact_solvers.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/failure.h"

namespace numora::engine::exact_detail {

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

double meetingsPer1000(double stepsDogFirst, double stepsMomoFirst, double onDogDogFirst, double onDogMomoFirst) {
    const double shareDogFirst = onDogMomoFirst / (1.0 - onDogDogFirst + onDogMomoFirst);
    return 1000.0 / (shareDogFirst * stepsDogFirst + (1.0 - shareDogFirst) * stepsMomoFirst);
}

namespace {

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

}  // namespace numora::engine::exact_detail

namespace numora::engine {

using namespace exact_detail;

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

}  // namespace numora::engine
