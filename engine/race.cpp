/*
 * Plays the two modes side by side, run after run, a clock step at a time or in whole chunks.
 * startAt() sets both lanes to the beginning of a run, and step() moves them on until the pair
 * ends and the next begins. playWhole() gets its results in bulk and touches the lanes again only
 * to set up the run that follows.
 */
#include "engine/race.h"

#include <algorithm>
#include <span>

#include "engine/lanes.h"

namespace numora::engine {

void RaceTally::add(const RunResult& both, const RunResult& one) {
    modes[0].add(both.meetCount, both.firstMeetingInstant);
    modes[1].add(one.meetCount, one.firstMeetingInstant);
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
        // State and timers of the last run are replaced before startRun() works on them, so
        // nothing carries over.
        lane.timers = TimerFlags{};
        lane.state = placedState(kRaceModes[l], momo_, dog_);
        lane.run = startRun(lane.state, lane.timers, RunOptions{}, [](const Operation&) {});
    }
}

bool RaceLanes::step(RaceTally& tally) {
    bool ended = true;
    // playInstant() stands left of && so that it is called for both lanes; the other way round,
    // lane 1 would stand still while lane 0 had not ended.
    for (Lane& lane : lanes_)
        ended = playInstant(lane.run, lane.state, lane.timers, lane.random, [](const Operation&) {}) && ended;
    if (ended) {
        // The results must be read before startAt() replaces both lanes' runs.
        tally.add(lanes_[0].run.result, lanes_[1].run.result);
        startAt(run_ + 1);
    }
    return ended;
}

void RaceLanes::playWhole(long long count, RaceTally& tally) {
    // In lanes (see lanes.h), a chunk at a time, each run the one a step by
    // step race plays.
    constexpr long long kChunk = 64;
    const LaneWidth width = widestLanes();
    for (long long first = run_; first < run_ + count; first += kChunk) {
        const auto n = static_cast<std::size_t>(std::min(kChunk, run_ + count - first));
        std::array<std::array<RunResult, kChunk>, 2> results;
        for (std::size_t l = 0; l < lanes_.size(); ++l)
            playRunsInLanes(width, kRaceModes[l], momo_, dog_, seed_, first, std::span(results[l]).first(n));
        for (std::size_t i = 0; i < n; ++i) tally.add(results[0][i], results[1][i]);
    }
    // Also with a count of 0 the run under way starts again from its beginning.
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

}  // namespace numora::engine
