#include "stats/exact.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "simulation/run_control.h"

namespace numora::stats {
namespace {

constexpr int kPoints = 121;
constexpr int kPairs = kPoints * kPoints;  // index dog * 121 + momo

int pointIndex(LatticePoint p) { return p.y * 11 + p.x; }

// Where each of the eight directions takes a walker from each point, by the
// walker's own step rule.
const std::array<std::array<int, 8>, kPoints>& neighbours() {
    static const auto table = [] {
        std::array<std::array<int, 8>, kPoints> t{};
        for (int p = 0; p < kPoints; ++p) {
            for (int d = 1; d <= 8; ++d) {
                const Step s = directionStep(d);
                t[p][d - 1] = clampToLattice(p / 11 + s.dy) * 11 + clampToLattice(p % 11 + s.dx);
            }
        }
        return t;
    }();
    return table;
}

// The chain's distribution between ticks: the pairs not waiting for a
// restart, laid out with the next tick's mover as the major index (the timers
// alternate, so each tick transposes), and the probability that a restart is
// pending.
struct Distribution {
    std::vector<double> pairs = std::vector<double>(kPairs, 0.0);
    double pending = 0.0;
};

// One tick of the mover: returns the probability of a meeting in it. When
// absorbing, a meeting's mass leaves the chain (for first-meeting times);
// otherwise it waits as a pending restart. `start` is the starting pair in
// this tick's layout.
// Built for the processor it runs on, where that has wider vectors.
[[gnu::target_clones("avx2", "default")]] double tickOnce(Distribution& now, Distribution& next, bool steps, int start,
                                                         bool absorbing) {
    std::vector<double>& out = next.pairs;
    double scale = 1.0;
    if (steps) {
        std::fill(out.begin(), out.end(), 0.0);
        for (int mover = 0; mover < kPoints; ++mover) {
            const double* row = &now.pairs[static_cast<std::size_t>(mover * kPoints)];
            if (std::all_of(row, row + kPoints, [](double v) { return v == 0.0; })) continue;
            for (int d = 0; d < 8; ++d) {
                double* target = &out[static_cast<std::size_t>(neighbours()[mover][d] * kPoints)];
                for (int other = 0; other < kPoints; ++other) target[other] += row[other];
            }
        }
        // The eighth for each direction is applied once, in the transposition below.
        scale = 0.125;
    } else {
        out = now.pairs;
    }

    double met = 0.0;
    if (steps) {
        for (int p = 0; p < kPoints; ++p) {
            double& same = out[static_cast<std::size_t>(p * kPoints + p)];
            met += same;
            same = 0.0;
        }
        met *= scale;
    }

    // Transpose for the other timer's tick.
    for (int a = 0; a < kPoints; ++a)
        for (int b = 0; b < kPoints; ++b)
            now.pairs[static_cast<std::size_t>(b * kPoints + a)] = out[static_cast<std::size_t>(a * kPoints + b)] * scale;
    // The restart tick steps nobody and tests nothing: the pending mass goes
    // back to the starting pair (here in the transposed layout).
    now.pairs[static_cast<std::size_t>((start % kPoints) * kPoints + start / kPoints)] += now.pending;
    now.pending = steps && !absorbing ? met : 0.0;
    return met;
}

// Ticks count from 1; the dog's timer ticks first at each instant.
Walker moverOfTick(int tick) { return tick % 2 == 1 ? Walker::Dog : Walker::Momotaro; }

struct StartPair {
    int dog;
    int momo;
    // The pair's index in the layout whose major index is `mover`.
    std::size_t in(Walker mover) const {
        return static_cast<std::size_t>(mover == Walker::Dog ? dog * kPoints + momo : momo * kPoints + dog);
    }
};

double tickAt(int t, Distribution& now, Distribution& next, std::int16_t mode, const StartPair& start, bool absorbing) {
    const Walker mover = moverOfTick(t);
    const bool steps = mode == kBothMove || mover == Walker::Dog;
    return tickOnce(now, next, steps, static_cast<int>(start.in(mover)), absorbing);
}

}  // namespace

// Only the dog moves: Momotaro stands still, so the chain is the dog's 121
// points. At each instant the dog's tick steps (a restart is never pending
// then: Momotaro's tick right after a meeting carries it out).
static double dogAloneMeetingsPerRun(LatticePoint momo, LatticePoint dog) {
    const auto& nb = neighbours();
    const int m = pointIndex(momo);
    std::array<double, kPoints> now{}, next{};
    now[static_cast<std::size_t>(pointIndex(dog))] = 1.0;
    double expected = 0.0;
    for (int instant = 1; instant <= kTicksPerTimer; ++instant) {
        next.fill(0.0);
        for (int d = 0; d < kPoints; ++d)
            for (int k = 0; k < 8; ++k) next[static_cast<std::size_t>(nb[d][k])] += now[static_cast<std::size_t>(d)] * 0.125;
        const double met = next[static_cast<std::size_t>(m)];
        expected += met;
        next[static_cast<std::size_t>(m)] = 0.0;
        next[static_cast<std::size_t>(pointIndex(dog))] += met;  // Momotaro's tick: the restart
        now = next;
    }
    return expected;
}

double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    if (mode == kDogMoves) return dogAloneMeetingsPerRun(momo, dog);
    return pairChainMeetingsPerRun(mode, momo, dog);
}

double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    const StartPair start{pointIndex(dog), pointIndex(momo)};
    Distribution now, next;
    now.pairs[start.in(Walker::Dog)] = 1.0;
    double expected = 0.0;
    for (int t = 1; t <= 2 * kTicksPerTimer; ++t) expected += tickAt(t, now, next, mode, start, false);
    return expected;
}

namespace {

// The first meeting from the starting points, with no time limit: absorb on
// meeting and follow the surviving mass, two ticks (one of each timer) at a
// time. firstTick 1 lets the dog's timer tick first, 2 Momotaro's (as after a
// restart that the dog's tick carried out).
struct FirstMeeting {
    std::vector<double> byTick;  // P(first meeting at tick t) within one run, t = 1..1802
    double ticks = 0;            // expected ticks of either timer, E[T] = sum of P(T > t)
    double steps = 0;            // the same over ticks that step somebody
    double onDogStep = 0;        // P(the first meeting comes on a step of the dog)
};

FirstMeeting firstMeeting(std::int16_t mode, const StartPair& start, int firstTick) {
    FirstMeeting f;
    Distribution now, next;
    now.pairs[start.in(moverOfTick(firstTick))] = 1.0;
    f.byTick.assign(2 * kTicksPerTimer + 1, 0.0);
    double survive = 1.0;  // P(T > t)
    double previousPair = 0.0;
    double previousRatio = 0.0;
    for (int t = firstTick; t < 2'000'000; t += 2) {
        double pairTicks = 0.0, pairSteps = 0.0, pairDog = 0.0;
        for (const int u : {t, t + 1}) {
            const Walker mover = moverOfTick(u);
            pairTicks += survive;
            if (mode == kBothMove || mover == Walker::Dog) pairSteps += survive;
            const double met = tickAt(u, now, next, mode, start, true);
            const int inRun = u - firstTick + 1;
            if (inRun <= 2 * kTicksPerTimer) f.byTick[static_cast<std::size_t>(inRun)] = met;
            if (mover == Walker::Dog) pairDog += met;
            survive -= met;
        }
        f.ticks += pairTicks;
        f.steps += pairSteps;
        f.onDogStep += pairDog;
        // Far out the tail shrinks by a steady factor per pair of ticks; once
        // that factor holds still, the rest is a geometric series.
        const double ratio = previousPair > 0 ? pairTicks / previousPair : 0.0;
        if (t > 2 * kTicksPerTimer && std::abs(ratio - previousRatio) < 1e-12 && ratio < 1.0) {
            const double tail = ratio / (1.0 - ratio);
            f.ticks += pairTicks * tail;
            f.steps += pairSteps * tail;
            f.onDogStep += pairDog * tail;
            break;
        }
        if (survive < 1e-15) break;
        previousPair = pairTicks;
        previousRatio = ratio;
    }
    return f;
}

}  // namespace

namespace {

// ---- The first meeting as linear systems ----------------------------------
//
// With no time limit, a figure of the first meeting seen from every state at
// once solves one linear system: value = what this step adds + the mean of
// the value after it, over the eight directions, with the meeting absorbing.
// Only the dog searching: 121 states (where the dog stands), solved directly.
// Both searching: the pairs of points, once before the dog's step and once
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

// A value for every pair before the dog's step (first half, index
// dog * 121 + momo) and before Momotaro's (second half, the same index).
using PairVector = std::vector<double>;
constexpr std::size_t kUnknowns = 2 * static_cast<std::size_t>(kPairs);

// y = (I - Q) x for both walkers searching, the timers alternating.
void applyBoth(const PairVector& x, PairVector& y) {
    const auto& nb = neighbours();
    const double* xDog = x.data();
    const double* xMomo = x.data() + kPairs;
    double* yDog = y.data();
    double* yMomo = y.data() + kPairs;
    // Before the dog's step: its eight next points, Momotaro where he is; a
    // step onto him is the meeting and leaves the sum.
    for (int d = 0; d < kPoints; ++d) {
        double* out = yDog + d * kPoints;
        const double* self = xDog + d * kPoints;
        for (int m = 0; m < kPoints; ++m) out[m] = 0.0;
        for (int k = 0; k < 8; ++k) {
            const int to = nb[d][k];
            const double* row = xMomo + to * kPoints;
            for (int m = 0; m < kPoints; ++m) out[m] += row[m];
            out[to] -= row[to];
        }
        for (int m = 0; m < kPoints; ++m) out[m] = self[m] - 0.125 * out[m];
    }
    // Before Momotaro's step: within the dog's row, his eight next points.
    for (int d = 0; d < kPoints; ++d) {
        const double* row = xDog + d * kPoints;
        const double* self = xMomo + d * kPoints;
        double* out = yMomo + d * kPoints;
        for (int m = 0; m < kPoints; ++m) {
            double sum = 0.0;
            for (int k = 0; k < 8; ++k) {
                const int to = nb[m][k];
                if (to != d) sum += row[to];
            }
            out[m] = self[m] - 0.125 * sum;
        }
    }
}

double dot(const PairVector& a, const PairVector& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// (I - Q) x = b for both searching, by BiCGSTAB, refined once more from the
// true residual. The matrix is an M-matrix (Q is substochastic), so its
// eigenvalues lie in the right half-plane and the iteration converges.
PairVector solveBoth(const PairVector& b) {
    const double bNorm = std::sqrt(dot(b, b));
    PairVector x(kUnknowns, 0.0);
    if (bNorm == 0.0) return x;
    PairVector r = b, rHat = b, p(kUnknowns, 0.0), v(kUnknowns, 0.0), s(kUnknowns), t(kUnknowns);
    double rho = 1.0, alpha = 1.0, omega = 1.0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // Refine: the residual of the answer so far, computed afresh.
            applyBoth(x, t);
            for (std::size_t i = 0; i < kUnknowns; ++i) r[i] = b[i] - t[i];
            rHat = r;
            std::fill(p.begin(), p.end(), 0.0);
            std::fill(v.begin(), v.end(), 0.0);
            rho = alpha = omega = 1.0;
        }
        for (int iteration = 0; iteration < 2000; ++iteration) {
            const double rhoNext = dot(rHat, r);
            if (rhoNext == 0.0) break;
            const double beta = (rhoNext / rho) * (alpha / omega);
            rho = rhoNext;
            for (std::size_t i = 0; i < kUnknowns; ++i) p[i] = r[i] + beta * (p[i] - omega * v[i]);
            applyBoth(p, v);
            alpha = rho / dot(rHat, v);
            for (std::size_t i = 0; i < kUnknowns; ++i) s[i] = r[i] - alpha * v[i];
            if (std::sqrt(dot(s, s)) < 1e-15 * bNorm) {
                for (std::size_t i = 0; i < kUnknowns; ++i) x[i] += alpha * p[i];
                break;
            }
            applyBoth(s, t);
            const double tt = dot(t, t);
            omega = tt > 0.0 ? dot(t, s) / tt : 0.0;
            for (std::size_t i = 0; i < kUnknowns; ++i) {
                x[i] += alpha * p[i] + omega * s[i];
                r[i] = s[i] - omega * t[i];
            }
            if (std::sqrt(dot(r, r)) < 1e-15 * bNorm || omega == 0.0) break;
        }
    }
    return x;
}

// Walker steps to the first meeting from every pair, both searching.
const PairVector& stepsBoth() {
    static const PairVector steps = solveBoth(PairVector(kUnknowns, 1.0));
    return steps;
}

// The chance that the first meeting comes on the dog's step, from every pair.
const PairVector& meetsOnDogStepBoth() {
    static const PairVector chance = [] {
        const auto& nb = neighbours();
        PairVector b(kUnknowns, 0.0);  // before Momotaro's step his meeting counts nothing
        for (int d = 0; d < kPoints; ++d)
            for (int k = 0; k < 8; ++k) b[static_cast<std::size_t>(d * kPoints + nb[d][k])] += 0.125;
        return solveBoth(b);
    }();
    return chance;
}

}  // namespace

ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    ExactFigures f;
    f.meetingsPerRun = exactMeetingsPerRun(mode, momo, dog);
    const int d = pointIndex(dog), m = pointIndex(momo);
    if (mode == kDogMoves) {
        // Every meeting comes on the dog's step, and Momotaro's tick restarts
        // it: each cycle starts with the dog to step.
        const std::vector<double> steps = solveDogAlone(m, std::vector<double>(kPoints, 1.0));
        f.expectedStepsToMeet = steps[static_cast<std::size_t>(d)];
        f.expectedTicksToMeet = 2.0 * f.expectedStepsToMeet - 1.0;  // the dog's k-th step is tick 2k - 1
        f.meetingsPer1000Steps = 1000.0 / f.expectedStepsToMeet;
        return f;
    }
    // Both searching, every tick a step. In the long run meetings come in
    // cycles from the starting points. A meeting on the dog's step is
    // restarted by Momotaro's tick, so the dog steps first in the next cycle;
    // one on Momotaro's step is restarted by the dog's tick, so Momotaro steps
    // first. The rate is one meeting per mean cycle, weighted by how often
    // each kind of cycle comes.
    const std::size_t dogFirst = static_cast<std::size_t>(d * kPoints + m);
    const std::size_t momoFirst = dogFirst + static_cast<std::size_t>(kPairs);
    const PairVector& steps = stepsBoth();
    const PairVector& onDog = meetsOnDogStepBoth();
    f.expectedStepsToMeet = steps[dogFirst];
    f.expectedTicksToMeet = steps[dogFirst];
    const double qDog = onDog[dogFirst], qMomo = onDog[momoFirst];
    const double shareDogFirst = qMomo / (1.0 - qDog + qMomo);
    f.meetingsPer1000Steps = 1000.0 / (shareDogFirst * steps[dogFirst] + (1.0 - shareDogFirst) * steps[momoFirst]);
    return f;
}

ExactFigures exactFiguresByForwardChain(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    ExactFigures f;
    f.meetingsPerRun = pairChainMeetingsPerRun(mode, momo, dog);

    const StartPair start{pointIndex(dog), pointIndex(momo)};
    const FirstMeeting dogFirst = firstMeeting(mode, start, 1);
    f.expectedTicksToMeet = dogFirst.ticks;
    f.expectedStepsToMeet = dogFirst.steps;

    // In the long run, meetings come in cycles from the starting points. A
    // meeting on the dog's step is restarted by Momotaro's tick, so the dog
    // steps first in the next cycle; one on Momotaro's step is restarted by
    // the dog's tick, so Momotaro steps first. With only the dog searching,
    // every cycle is of the first kind. The rate is one meeting per the mean
    // cycle length, weighted by how often each kind of cycle comes.
    double stepsPerCycle = dogFirst.steps;
    if (mode == kBothMove) {
        const FirstMeeting momoFirst = firstMeeting(mode, start, 2);
        const double qDog = dogFirst.onDogStep, qMomo = momoFirst.onDogStep;
        const double shareDogFirst = qMomo / (1.0 - qDog + qMomo);
        stepsPerCycle = shareDogFirst * dogFirst.steps + (1.0 - shareDogFirst) * momoFirst.steps;
    }
    f.meetingsPer1000Steps = 1000.0 / stepsPerCycle;
    return f;
}

}  // namespace numora::stats

namespace numora::stats {

std::vector<double> meetingsPerRunForEveryDogStart(std::int16_t mode, LatticePoint momo) {
    std::vector<double> out(kPoints);
    if (mode == kDogMoves) {
        for (int d = 0; d < kPoints; ++d) out[static_cast<std::size_t>(d)] = dogAloneMeetingsPerRun(momo, {d % 11, d / 11});
        return out;
    }
    const auto& nb = neighbours();
    const int m0 = pointIndex(momo);
    constexpr int kTicks = 2 * kTicksPerTimer;

    // Backward: the chance that the first meeting comes exactly at tick t,
    // from every pair at once, before the dog's step (gDog) and before
    // Momotaro's (gMomo). Kept for the 121 pairs with Momotaro at his start:
    // fDogFirst[d][t], fMomoFirst[d][t].
    std::vector<double> gDog(kPairs, 0.0), gMomo(kPairs, 0.0), nextDog(kPairs), nextMomo(kPairs);
    for (int d = 0; d < kPoints; ++d)
        for (int k = 0; k < 8; ++k) {
            gDog[static_cast<std::size_t>(d * kPoints + nb[d][k])] += 0.125;  // the dog steps onto him
            gMomo[static_cast<std::size_t>(nb[d][k] * kPoints + d)] += 0.125;  // he steps onto the dog
        }
    std::vector<std::vector<double>> fDogFirst(kPoints, std::vector<double>(kTicks + 1, 0.0));
    std::vector<std::vector<double>> fMomoFirst(kPoints, std::vector<double>(kTicks + 1, 0.0));
    const auto keep = [&](int t) {
        for (int d = 0; d < kPoints; ++d) {
            fDogFirst[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)] = gDog[static_cast<std::size_t>(d * kPoints + m0)];
            fMomoFirst[static_cast<std::size_t>(d)][static_cast<std::size_t>(t)] = gMomo[static_cast<std::size_t>(d * kPoints + m0)];
        }
    };
    keep(1);
    for (int t = 2; t <= kTicks; ++t) {
        // Before the dog's step: his next points, Momotaro's row unchanged; a
        // step onto Momotaro is a meeting now, not later.
        for (int d = 0; d < kPoints; ++d) {
            double* out = &nextDog[static_cast<std::size_t>(d * kPoints)];
            std::fill(out, out + kPoints, 0.0);
            for (int k = 0; k < 8; ++k) {
                const int to = nb[d][k];
                const double* row = &gMomo[static_cast<std::size_t>(to * kPoints)];
                for (int m = 0; m < kPoints; ++m) out[m] += row[m];
                out[to] -= row[to];
            }
            for (int m = 0; m < kPoints; ++m) out[m] *= 0.125;
        }
        // Before Momotaro's step: within the dog's row, his next points.
        for (int d = 0; d < kPoints; ++d) {
            const double* row = &gDog[static_cast<std::size_t>(d * kPoints)];
            double* out = &nextMomo[static_cast<std::size_t>(d * kPoints)];
            for (int m = 0; m < kPoints; ++m) {
                double sum = 0.0;
                for (int k = 0; k < 8; ++k)
                    if (nb[m][k] != d) sum += row[nb[m][k]];
                out[m] = 0.125 * sum;
            }
        }
        gDog.swap(nextDog);
        gMomo.swap(nextMomo);
        keep(t);
    }

    // Forward, for each dog start: the renewal rule. N(L, first) is the
    // expected meetings in the L ticks left when a walk from the starting
    // points begins with `first` to step. A meeting at the walk's tick t is
    // followed by the restart tick; the next walk begins with the walker who
    // stepped at tick t (the timers alternate, so tick t + 2 is his again).
    for (int d = 0; d < kPoints; ++d) {
        const std::vector<double>& fD = fDogFirst[static_cast<std::size_t>(d)];
        const std::vector<double>& fM = fMomoFirst[static_cast<std::size_t>(d)];
        std::vector<double> nD(kTicks + 1, 0.0), nM(kTicks + 1, 0.0);  // N(L, dog first), N(L, Momotaro first)
        double cumD = 0.0, cumM = 0.0;
        for (int L = 1; L <= kTicks; ++L) {
            cumD += fD[static_cast<std::size_t>(L)];
            cumM += fM[static_cast<std::size_t>(L)];
            double sD = cumD, sM = cumM;
            for (int t = 1; t <= L - 2; ++t) {
                const std::size_t left = static_cast<std::size_t>(L - t - 1);
                // Odd t: the walk's first walker met; even t: the other one.
                const bool odd = (t & 1) != 0;
                sD += fD[static_cast<std::size_t>(t)] * (odd ? nD[left] : nM[left]);
                sM += fM[static_cast<std::size_t>(t)] * (odd ? nM[left] : nD[left]);
            }
            nD[static_cast<std::size_t>(L)] = sD;
            nM[static_cast<std::size_t>(L)] = sM;
        }
        out[static_cast<std::size_t>(d)] = nD[kTicks];
    }
    return out;
}

std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo) {
    const int m = pointIndex(momo);
    if (mode == kDogMoves) return solveDogAlone(m, std::vector<double>(kPoints, 1.0));
    const PairVector& steps = stepsBoth();
    std::vector<double> out(kPoints);
    for (int d = 0; d < kPoints; ++d) out[static_cast<std::size_t>(d)] = steps[static_cast<std::size_t>(d * kPoints + m)];
    return out;
}

}  // namespace numora::stats
