/*
 * Plays the two modes side by side, each in a lane with its own generator, timers and state. step
 * advances both lanes by one instant, while playWhole plays complete runs without the lanes; both
 * seed a run from seed, mode and run number and add finished pairs to a RaceTally.
 */
#include "stats/race.h"

namespace numora::stats {

void RaceTally::add(const RunResult& both, const RunResult& one) {
    modes[0].add(both.meetCount, both.firstMeetingInstant);
    modes[1].add(one.meetCount, one.firstMeetingInstant);
    // Each comparison adds 0 or 1, so a tie raises neither counter.
    bothMore += both.meetCount > one.meetCount;
    bothFewer += both.meetCount < one.meetCount;
}

RaceLanes::RaceLanes(std::uint64_t seed, LatticePoint momo, LatticePoint dog) : seed_(seed), momo_(momo), dog_(dog) {
    startAt(0);
}

void RaceLanes::startAt(long long run) {
    run_ = run;
    for (std::size_t l = 0; l < lanes_.size(); ++l) {
        Lane& lane = lanes_[l];
        lane.random = MixingRandom(runSeed(seed_, kRaceModes[l], run));
        lane.timers = TimerFlags{};
        lane.state = placedState(kRaceModes[l], momo_, dog_);
        lane.run = startRun(lane.state, lane.timers, RunOptions{}, [](const Operation&) {});
    }
}

bool RaceLanes::step(RaceTally& tally) {
    bool ended = true;
    // playInstant stands before the &&, so a lane that has ended does not keep the other from
    // being played. The pair is tallied only when both have ended.
    for (Lane& lane : lanes_)
        ended = playInstant(lane.run, lane.state, lane.timers, lane.random, [](const Operation&) {}) && ended;
    if (ended) {
        tally.add(lanes_[0].run.result, lanes_[1].run.result);
        startAt(run_ + 1);
    }
    return ended;
}

void RaceLanes::playWhole(long long count, RaceTally& tally) {
    // Starts at the current run from its beginning, even if step has already played part of it.
    // From run 7 a count of 3 plays 7, 8 and 9, and the lanes then restart at 10.
    for (long long i = run_; i < run_ + count; ++i) {
        std::array<RunResult, 2> results;
        for (std::size_t l = 0; l < lanes_.size(); ++l) {
            MixingRandom random(runSeed(seed_, kRaceModes[l], i));
            SimulationState state = placedState(kRaceModes[l], momo_, dog_);
            results[l] = playRun(state, random);
        }
        tally.add(results[0], results[1]);
    }
    startAt(run_ + count);
}

LatticePoint RaceLanes::momo(int lane) const {
    const SimulationState& s = lanes_[index(lane)].state;
    return {s.momoX, s.momoY};
}

LatticePoint RaceLanes::dog(int lane) const {
    const SimulationState& s = lanes_[index(lane)].state;
    return {s.dogX, s.dogY};
}

}  // namespace numora::stats
