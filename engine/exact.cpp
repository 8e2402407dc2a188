// The exact answer's face: each figure from the chain that gives it, the dog
// alone's (exact_dog_alone.cpp) or the pair chain's kept pass over a run
// (exact_pair_chain.cpp) and its linear solves (exact_solvers.cpp).
#include "engine/exact.h"

#include <algorithm>
#include <memory>

#include "engine/exact_dog_alone.h"
#include "engine/exact_pair_chain.h"
#include "engine/exact_solvers.h"

namespace numora::engine {

using namespace exact_detail;

double exactMeetingsPerRun(std::int16_t mode, LatticePoint momo, LatticePoint dog) {
    if (mode == kOneMoves) return dogAloneMeetingsPerRun(momo, dog);
    return keptRunChances(mode, latticeIndex(momo))->meetingsPerRun(latticeIndex(dog));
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
    const std::shared_ptr<const RunChances> run = keptRunChances(mode, latticeIndex(momo));
    const std::size_t at = static_cast<std::size_t>(latticeIndex(dog)) * kRunRow;
    std::copy_n(run->dogFirst.begin() + static_cast<std::ptrdiff_t>(at), kRunRow, r.dogFirst.begin());
    std::copy_n(run->momoFirst.begin() + static_cast<std::ptrdiff_t>(at), kRunRow, r.momoFirst.begin());
    return r;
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
    const std::shared_ptr<const RunChances> run = keptRunChances(mode, m);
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

std::vector<double> meetingsPerRunForEveryDogStart(std::int16_t mode, LatticePoint momo, const StopCheck& stop) {
    if (mode == kOneMoves) {
        std::vector<int> starts(kPoints);
        for (int d = 0; d < kPoints; ++d) starts[static_cast<std::size_t>(d)] = d;
        return dogAloneMeetings(latticeIndex(momo), starts, stop);
    }
    const std::shared_ptr<const RunChances> run = keptRunChances(mode, latticeIndex(momo), stop);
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
