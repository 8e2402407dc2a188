/*
 * Plays the race's two modes run against run, either an instant at a time or many whole runs at
 * once. Both ways start a run from its number, the seed and the two starting points, and both add
 * to the same kind of tally, so a caller can switch between them. When a pair of runs ends, or a
 * batch has been played, startAt() sets up the run that follows.
 */
#include "engine/race.h"

#include <algorithm>
#include <span>

#include "engine/lanes.h"

namespace numora::engine {

void RaceTally::add(const RunResult& both, const RunResult& one) {
    modes[0].add(both.meetCount, both.firstMeetingInstant);
    modes[1].add(one.meetCount, one.firstMeetingInstant);
    // Equal counts raise neither total: 5 meetings against 3 add to bothMore, 4 against 4 to
    // nothing.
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
        // startRun is handed the state and the timers, so both must be renewed before it.
        lane.run = startRun(lane.state, lane.timers, RunOptions{}, [](const Operation&) {});
    }
}

bool RaceLanes::step(RaceTally& tally) {
    bool ended = true;
    for (Lane& lane : lanes_)
        ended = playInstant(lane.run, lane.state, lane.timers, lane.random, [](const Operation&) {}) && ended;
    if (ended) {
        tally.add(lanes_[0].run.result, lanes_[1].run.result);
        startAt(run_ + 1);
    }
    return ended;
}

// count may not pass kChunk, the length of the arrays behind the spans. Results from index count
// on are left over from earlier use.
void RaceLanes::playChunk(long long first, long long count, Played& played) const {
    played.first = first;
    played.count = count;
    for (std::size_t l = 0; l < lanes_.size(); ++l)
        playRunsInLanes(lanesInUse(), kRaceModes[l], momo_, dog_, seed_, first,
                        std::span(played.results[l]).first(static_cast<std::size_t>(count)));
}

void RaceLanes::playWhole(long long count, RaceTally& tally) {
    // In lanes (see lanes.h), a chunk at a time, each run the one a step by
    // step race plays. A run's result depends on its number alone, so the
    // runs kept from an earlier call serve whatever was stepped since.
    const long long end = run_ + count;
    const auto add = [&](const Played& played, long long from, long long to) {
        for (long long r = from; r < to; ++r) {
            const auto i = static_cast<std::size_t>(r - played.first);
            tally.add(played.results[0][i], played.results[1][i]);
        }
    };
    long long next = run_;
    // kept_ starts with a count of 0, so this test fails until a chunk has been kept.
    if (next >= kept_.first && next < kept_.first + kept_.count) {
        const long long to = std::min(end, kept_.first + kept_.count);
        add(kept_, next, to);
        next = to;
    }
    const long long group = runsSideBySide(lanesInUse());
    while (next < end) {
        const long long n = std::min(kChunk, end - next);
        // The last chunk filled up to a whole group, its extra runs kept.
        const long long played = std::min(kChunk, (n + group - 1) / group * group);
        // With groups of 8 and 3 runs asked for from run 0, n is 3 and played is 8: runs 0 to 7 go
        // into kept_, 0 to 2 are tallied, and a following call for 3 takes 3 to 5 from there.
        if (played > n) {
            playChunk(next, played, kept_);
            add(kept_, next, next + n);
        } else {
            Played chunk;
            playChunk(next, n, chunk);
            add(chunk, next, next + n);
        }
        next += n;
    }
    startAt(end);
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
