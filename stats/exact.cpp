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
double tickOnce(Distribution& now, Distribution& next, bool steps, int start, bool absorbing) {
    const auto& nb = neighbours();
    std::vector<double>& out = next.pairs;
    std::fill(out.begin(), out.end(), 0.0);

    if (steps) {
        for (int mover = 0; mover < kPoints; ++mover) {
            const double* row = &now.pairs[static_cast<std::size_t>(mover * kPoints)];
            if (std::all_of(row, row + kPoints, [](double v) { return v == 0.0; })) continue;
            for (int d = 0; d < 8; ++d) {
                double* target = &out[static_cast<std::size_t>(nb[mover][d] * kPoints)];
                for (int other = 0; other < kPoints; ++other) target[other] += row[other] * 0.125;
            }
        }
    } else {
        out = now.pairs;
    }

    double met = 0.0;
    double pending = 0.0;
    if (steps) {
        for (int p = 0; p < kPoints; ++p) {
            double& same = out[static_cast<std::size_t>(p * kPoints + p)];
            met += same;
            same = 0.0;
        }
        if (!absorbing) pending = met;
    }
    // The restart tick steps nobody and tests nothing.
    out[static_cast<std::size_t>(start)] += now.pending;

    // Transpose for the other timer's tick.
    for (int a = 0; a < kPoints; ++a)
        for (int b = 0; b < kPoints; ++b) now.pairs[static_cast<std::size_t>(b * kPoints + a)] = out[static_cast<std::size_t>(a * kPoints + b)];
    now.pending = pending;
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

ExactFigures exactFigures(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    ExactFigures f;
    f.meetingsPerRun = pairChainMeetingsPerRun(mode, momo, dog);

    const StartPair start{pointIndex(dog), pointIndex(momo)};
    const FirstMeeting dogFirst = firstMeeting(mode, start, 1);
    f.firstMeetingTick = dogFirst.byTick;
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

std::vector<double> expectedStepsForEveryDogStart(std::int16_t mode, LatticePoint momo) {
    const auto& nb = neighbours();
    const int m0 = pointIndex(momo);
    if (mode == kDogMoves) {
        // h(d) = 1 + 1/8 * sum of h over the dog's next points other than Momotaro's.
        std::vector<double> h(kPoints, 0.0);
        for (double change = 1.0; change > 1e-11;) {
            change = 0.0;
            for (int d = 0; d < kPoints; ++d) {
                double sum = 0.0;
                for (int k = 0; k < 8; ++k)
                    if (nb[d][k] != m0) sum += h[static_cast<std::size_t>(nb[d][k])];
                const double v = 1.0 + sum * 0.125;
                change = std::max(change, std::abs(v - h[static_cast<std::size_t>(d)]));
                h[static_cast<std::size_t>(d)] = v;
            }
        }
        return h;
    }
    // Both move, the dog first: hDog(d, m) before a dog step, hMomo(d, m)
    // before Momotaro's; every tick is a step.
    std::vector<double> hDog(kPairs, 0.0), hMomo(kPairs, 0.0);
    for (double change = 1.0; change > 1e-11;) {
        change = 0.0;
        for (int d = 0; d < kPoints; ++d) {
            for (int m = 0; m < kPoints; ++m) {
                double sum = 0.0;
                for (int k = 0; k < 8; ++k)
                    if (nb[m][k] != d) sum += hDog[static_cast<std::size_t>(d * kPoints + nb[m][k])];
                hMomo[static_cast<std::size_t>(d * kPoints + m)] = 1.0 + sum * 0.125;
            }
        }
        for (int d = 0; d < kPoints; ++d) {
            for (int m = 0; m < kPoints; ++m) {
                double sum = 0.0;
                for (int k = 0; k < 8; ++k)
                    if (nb[d][k] != m) sum += hMomo[static_cast<std::size_t>(nb[d][k] * kPoints + m)];
                const double v = 1.0 + sum * 0.125;
                double& old = hDog[static_cast<std::size_t>(d * kPoints + m)];
                change = std::max(change, std::abs(v - old));
                old = v;
            }
        }
    }
    std::vector<double> out(kPoints);
    for (int d = 0; d < kPoints; ++d) out[static_cast<std::size_t>(d)] = hDog[static_cast<std::size_t>(d * kPoints + m0)];
    return out;
}

}  // namespace numora::stats
