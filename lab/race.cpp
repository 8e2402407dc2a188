#include "lab/race.h"

namespace numora::lab {
namespace {

// Both lanes play the runs as a headless run of the simulation plays them.
constexpr RunOptions kRunOptions{};
constexpr int kSliceMilliseconds = 12;  // of the user-interface thread per event at the fastest speed

}  // namespace

Race::Race(std::uint64_t seed, QObject* parent)
    : QObject(parent),
      lanes_{Lane{kBothMove, MixingRandom(splitmix64(seed)), {}, {}, {}},
             Lane{kDogMoves, MixingRandom(splitmix64(seed + 1)), {}, {}, {}}} {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Race::advance);
    reset();
}

void Race::setPoints(LatticePoint momo, LatticePoint dog) {
    momo_ = momo;
    dog_ = dog;
    reset();
}

void Race::setSpeed(Speed speed) {
    speed_ = speed;
    timer_.setInterval(speed == Speed::RealTime ? kTickMilliseconds : kTickMilliseconds / 10);
}

void Race::start() {
    setSpeed(speed_);
    timer_.start();
    emit changed();
}

void Race::pause() {
    timer_.stop();
    emit changed();
}

void Race::reset() {
    timer_.stop();
    tallies_ = {};
    for (Lane& lane : lanes_) startLaneRun(lane);
    emit changed();
}

LatticePoint Race::momo(int lane) const {
    const SimulationState& s = lanes_[static_cast<std::size_t>(lane)].state;
    return {s.momoX, s.momoY};
}

LatticePoint Race::dog(int lane) const {
    const SimulationState& s = lanes_[static_cast<std::size_t>(lane)].state;
    return {s.dogX, s.dogY};
}

void Race::startLaneRun(Lane& lane) {
    lane.timers = TimerFlags{};
    lane.state = placedState(lane.mode, momo_, dog_);
    lane.run = startRun(lane.state, lane.timers, kRunOptions, [](const Operation&) {});
}

void Race::advance() {
    if (speed_ == Speed::Fastest) {
        // Whole pairs of runs, as many as fit in a short slice.
        QElapsedTimer slice;
        slice.start();
        do {
            for (std::size_t i = 0; i < lanes_.size(); ++i) {
                SimulationState s = placedState(lanes_[i].mode, momo_, dog_);
                const RunResult r = playRun(s, lanes_[i].random, kRunOptions);
                tallies_[i].add(r.meetCount, r.firstMeetingInstant);
            }
        } while (slice.elapsed() < kSliceMilliseconds);
    } else {
        const int instants = speed_ == Speed::Times100 ? 10 : 1;
        for (int k = 0; k < instants; ++k) {
            // Both lanes keep the same pace: a run ends at the same instant in both.
            bool ended = true;
            for (Lane& lane : lanes_)
                ended = playInstant(lane.run, lane.state, lane.timers, lane.random, [](const Operation&) {}) && ended;
            if (ended) {
                for (std::size_t i = 0; i < lanes_.size(); ++i) {
                    tallies_[i].add(lanes_[i].run.result.meetCount, lanes_[i].run.result.firstMeetingInstant);
                    startLaneRun(lanes_[i]);
                }
            }
        }
    }
    emit changed();
}

}  // namespace numora::lab
