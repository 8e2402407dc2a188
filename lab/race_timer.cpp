#include "lab/race_timer.h"

#include "engine/starting_points.h"

namespace numora::lab {
namespace {

constexpr int kSliceMilliseconds = 12;  // of the user-interface thread per event at the fastest speed
// Pairs of runs between looks at the clock at the fastest speed: a whole
// group of the widest lanes, a tenth of a millisecond or so.
constexpr long long kRunsBetweenLooks = 32;

}  // namespace

Race::Race(std::uint64_t seed, QObject* parent) : QObject(parent), lanes_(seed, engine::kFirstMomo, engine::kFirstDog) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Race::advance);
}

void Race::setPoints(LatticePoint momo, LatticePoint dog) {
    // Assigned first, because reset() rebuilds the lanes from the seed and starting points it
    // finds in lanes_.
    lanes_ = engine::RaceLanes(lanes_.seed(), momo, dog);
    reset();
}

void Race::setSpeed(Speed speed) {
    speed_ = speed;
    timer_.setInterval(speed == Speed::RealTime ? kTickMilliseconds : kTickMilliseconds / 10);
}

void Race::start() {
    // The constructor sets no interval, and a QTimer left at its default of 0 would fire without
    // pause.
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
    tally_ = {};
    lanes_ = engine::RaceLanes(splitmix64(lanes_.seed()), lanes_.startingMomo(), lanes_.startingDog());
    emit changed();
}

void Race::advance() {
    if (speed_ == Speed::Fastest) {
        // Whole pairs of runs, as many as fit in a short slice; the lanes
        // play them in whole groups.
        QElapsedTimer slice;
        slice.start();
        do lanes_.playWhole(kRunsBetweenLooks, tally_);
        while (slice.elapsed() < kSliceMilliseconds);
    } else {
        const int instants = speed_ == Speed::Times100 ? 10 : 1;
        for (int k = 0; k < instants; ++k) lanes_.step(tally_);
    }
    emit changed();
}

}  // namespace numora::lab
