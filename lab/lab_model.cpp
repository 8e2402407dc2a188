#include "lab/lab_model.h"

#include <QtConcurrent>

#include <algorithm>

#include "stats/monte_carlo.h"

namespace numora::lab {
namespace {

LatticePoint onLattice(LatticePoint p) { return {std::clamp(p.x, 0, 10), std::clamp(p.y, 0, 10)}; }

}  // namespace

LabModel::LabModel(long long pairedRuns, QObject* parent) : QObject(parent), pairedRuns_(pairedRuns) {
    connect(&answerWatcher_, &QFutureWatcherBase::finished, this, [this] {
        const Answer a = answerWatcher_.result();
        if (a.momo == momo_ && a.dog == dog_) {
            answer_ = a;
            emit answerReady();
        }
        if (answerWanted_) startAnswer();
    });
    connect(&shareWatcher_, &QFutureWatcherBase::finished, this, [this] {
        const PairedShare s = shareWatcher_.result();
        if (s.momo == momo_ && s.dog == dog_) {
            share_ = s;
            emit shareReady();
        }
        if (shareWanted_) startShare();
    });
    connect(&mapWatcher_, &QFutureWatcherBase::finished, this, [this] {
        const MapAnswer m = mapWatcher_.result();
        if (m.momo == momo_) {
            map_ = m;
            emit mapReady();
        }
        if (mapWanted_) startMap();
    });
    startAnswer();
    startShare();
    startMap();
}

LabModel::~LabModel() {
    // Results nobody will read: wait for the workers, which hold no pointer here.
    answerWatcher_.waitForFinished();
    shareWatcher_.waitForFinished();
    mapWatcher_.waitForFinished();
}

bool LabModel::busy() const {
    return answerWatcher_.isRunning() || shareWatcher_.isRunning() || mapWatcher_.isRunning() || answerWanted_ ||
           shareWanted_ || mapWanted_;
}

void LabModel::setPoints(LatticePoint momo, LatticePoint dog) {
    momo = onLattice(momo);
    dog = onLattice(dog);
    if (momo == momo_ && dog == dog_) return;
    const bool momoMoved = !(momo == momo_);
    momo_ = momo;
    dog_ = dog;
    emit pointsChanged(momo_, dog_);
    startAnswer();
    startShare();
    if (momoMoved) startMap();
}

void LabModel::startAnswer() {
    if (answerWatcher_.isRunning()) {
        answerWanted_ = true;
        return;
    }
    answerWanted_ = false;
    const LatticePoint momo = momo_, dog = dog_;
    answerWatcher_.setFuture(QtConcurrent::run([momo, dog] {
        return Answer{momo, dog, stats::exactFigures(kBothMove, momo, dog), stats::exactFigures(kDogMoves, momo, dog)};
    }));
}

void LabModel::startShare() {
    if (shareWatcher_.isRunning()) {
        shareWanted_ = true;
        return;
    }
    shareWanted_ = false;
    const LatticePoint momo = momo_, dog = dog_;
    const long long runs = pairedRuns_;
    shareWatcher_.setFuture(QtConcurrent::run([momo, dog, runs] {
        const stats::Simulation sim = stats::simulate(momo, dog, runs, 1, 1);
        return PairedShare{momo, dog, sim.paired.bothFewer + sim.paired.equal, runs};
    }));
}

void LabModel::startMap() {
    if (mapWatcher_.isRunning()) {
        mapWanted_ = true;
        return;
    }
    mapWanted_ = false;
    const LatticePoint momo = momo_;
    mapWatcher_.setFuture(QtConcurrent::run([momo] { return MapAnswer{momo, stats::computeMap(momo, 1)}; }));
}

}  // namespace numora::lab
