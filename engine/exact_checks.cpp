// The exact answer's checks: the figures by the slower roads of exact_checks.h.
#include "engine/exact_checks.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/exact_pair_chain.h"
#include "engine/exact_solvers.h"
#include "engine/failure.h"

namespace numora::engine {

using namespace exact_detail;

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

double pairChainMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    // The chain over every pair, never the kept pass over the orbits: this is
    // the check on it.
    return runChancesOverEveryPair(mode, latticeIndex(momo))->meetingsPerRun(latticeIndex(dog));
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

}  // namespace numora::engine
