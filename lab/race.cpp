#include "lab/race.h"

namespace numora::lab {
namespace {

constexpr float kStartTime = 43200.0f;  // noon: no run crosses midnight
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
    for (Lane& lane : lanes_) startRun(lane);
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

void Race::startRun(Lane& lane) {
    lane.timers = TimerFlags{};
    lane.state = placedState(lane.mode, momo_, dog_);
    lane.clock.time = kStartTime;
    lane.instant = 0;
    lane.firstMeeting = 0;
    Command5_Click(lane.state, kStartTime, [&lane](const Operation& op) { lane.timers.apply(op); });
}

bool Race::stepInstant(Lane& lane) {
    ++lane.instant;
    lane.clock.time = kStartTime + 0.2f * static_cast<float>(lane.instant);
    const auto out = [&lane](const Operation& op) { lane.timers.apply(op); };
    const std::int16_t before = lane.state.meetCount;
    // The dog's timer ticks first at each instant, as the main window's do.
    if (lane.timers.isEnabled(Control::Timer1)) Timer1_Timer(lane.state, lane.clock, lane.random, out);
    if (lane.timers.isEnabled(Control::Timer2)) Timer2_Timer(lane.state, lane.clock, lane.random, out);
    if (before == 0 && lane.state.meetCount > 0) lane.firstMeeting = lane.instant;
    return !lane.timers.isEnabled(Control::Timer1) && !lane.timers.isEnabled(Control::Timer2);
}

void Race::advance() {
    if (speed_ == Speed::Fastest) {
        // Whole pairs of runs, as many as fit in a short slice.
        QElapsedTimer slice;
        slice.start();
        do {
            for (std::size_t i = 0; i < lanes_.size(); ++i) {
                SimulationState s = placedState(lanes_[i].mode, momo_, dog_);
                const RunResult r = playRun(s, lanes_[i].random, RunOptions{kStartTime, TickOrder::DogFirst});
                tallies_[i].add(r.meetCount, r.firstMeetingInstant);
            }
        } while (slice.elapsed() < kSliceMilliseconds);
    } else {
        const int instants = speed_ == Speed::Times100 ? 10 : 1;
        for (int k = 0; k < instants; ++k) {
            // Both lanes keep the same pace: a run ends at the same instant in both.
            const bool ended0 = stepInstant(lanes_[0]);
            const bool ended1 = stepInstant(lanes_[1]);
            if (ended0 && ended1) {
                for (std::size_t i = 0; i < lanes_.size(); ++i) {
                    tallies_[i].add(lanes_[i].state.meetCount, lanes_[i].firstMeeting);
                    startRun(lanes_[i]);
                }
            }
        }
    }
    emit changed();
}

}  // namespace numora::lab
