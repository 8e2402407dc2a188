/*
 * Computes the lab's figures on worker threads and keeps the results on the model's own thread. A
 * start method launches a worker with copies of the points or, while one of its kind runs, sets a
 * wanted flag; the handler for the worker's end then keeps what still fits the current points and
 * starts again if wanted. The rules for checking runs take a path of their own: they are kept for
 * each pair of points and handed to both class models as a check.
 */
#include "lab/lab_model.h"

#include <QtConcurrent>

#include <algorithm>

#include "engine/monte_carlo.h"

namespace numora::lab {
namespace {

// Cuts each coordinate back by itself: (12, -3) becomes (10, 0).
LatticePoint onLattice(LatticePoint p) { return {std::clamp(p.x, 0, 10), std::clamp(p.y, 0, 10)}; }

}  // namespace

namespace {

// When a computation ends: its result is kept and announced only if it is for
// the points chosen now; a choice that came meanwhile is computed next.
template <class Result, class Kept, class IsCurrent, class Announce, class Again>
void whenDone(QObject* context, QFutureWatcher<Result>& watcher, std::optional<Kept>& kept, bool& wanted,
              IsCurrent isCurrent, Announce announce, Again again) {
    // The watcher, the kept result and the flag are captured by reference and must outlive the
    // connection; the calls are copied into it.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, context,
                     [&watcher, &kept, &wanted, isCurrent, announce, again] {
                         const Result r = watcher.result();
                         if (isCurrent(r)) {
                             kept = r;
                             announce();
                         }
                         // Asked even after a current result. If the points go from A to B and
                         // back while A is computed, A's answer is announced and then computed
                         // once more.
                         if (wanted) again();
                     });
}

}  // namespace

LabModel::LabModel(long long pairedRuns, QObject* parent, MapComputation computeMap)
    : QObject(parent), pairedRuns_(pairedRuns), computeMap_(std::move(computeMap)) {
    if (!computeMap_)
        computeMap_ = [](LatticePoint momo, const engine::StopCheck& stop) {
            return engine::computeMapUnlessStopped(momo, 1, stop);
        };
    // Compares with the points at the time the result arrives, not those at its launch.
    const auto forPoints = [this](const auto& r) { return r.momo == momo_ && r.dog == dog_; };
    whenDone(
        this, answerWatcher_, answer_, answerWanted_, forPoints, [this] { emit answerReady(); },
        [this] { startAnswer(); });
    whenDone(
        this, shareWatcher_, share_, shareWanted_, forPoints, [this] { emit shareReady(); }, [this] { startShare(); });
    // A stopped map comes back empty and is never current. The dog's place plays no part, as the
    // map is for Momotaro's point alone.
    whenDone(
        this, mapWatcher_, map_, mapWanted_,
        [this](const std::optional<MapAnswer>& m) { return m && m->momo == momo_; }, [this] { emit mapReady(); },
        [this] { startMap(); });
    // Unlike the other results, rules for points no longer chosen are kept too: they stay right
    // for the pair they name, and coming back to it needs no second computation.
    connect(&rulesWatcher_, &QFutureWatcherBase::finished, this, [this] {
        const engine::CheckRules r = rulesWatcher_.result();
        rules_.emplace(PointPair{r.momo.x, r.momo.y, r.dog.x, r.dog.y}, r);
        if (r.momo == momo_ && r.dog == dog_) {
            checkRunsNow();
            emit runsCheckedReady();
        }
        if (rulesWanted_) startRules();
    });
    checkRunsNow();
    startAnswer();
    startShare();
    startMap();
    startRules();
}

// The flag must be set before the waiting, or closing would last as long as the whole map. The
// worker holds a pointer to the flag, so the model may not go before it ends.
LabModel::~LabModel() {
    // Results nobody will read: the map stops, and the others are short.
    stopMap_ = true;
    answerWatcher_.waitForFinished();
    shareWatcher_.waitForFinished();
    mapWatcher_.waitForFinished();
    rulesWatcher_.waitForFinished();
}

// The wanted flags count as well: between a worker's end and its handler nothing runs, though a
// newer choice is still due.
bool LabModel::busy() const {
    return answerWatcher_.isRunning() || shareWatcher_.isRunning() || mapWatcher_.isRunning() ||
           rulesWatcher_.isRunning() || answerWanted_ || shareWanted_ || mapWanted_ || rulesWanted_;
}

bool LabModel::runsChecked() const { return rules_.contains(pointPair()); }

// The full runs take precedence and the typed table counts only when there are none; the two are
// never added together.
engine::ClassFigures LabModel::runsFigures() const {
    if (classRuns_.runs().empty()) return engine::classFigures(classTable_.runs(), classTable_.checks());
    return engine::classFigures(classRuns_.runs(), classRuns_.checks());
}

void LabModel::checkRunsNow() {
    engine::CheckRules rules;
    if (const auto kept = rules_.find(pointPair()); kept != rules_.end()) {
        rules = kept->second;
    } else {
        // Everything but the largest plausible counts, which wait for the
        // distribution.
        rules.momo = momo_;
        rules.dog = dog_;
        rules.bothTicks = fullRunTicks(kBothMove);
        rules.oneTicks = fullRunTicks(kOneMoves);
    }
    // Both checks hold their own copy of the rules, so later changes to rules_ reach them only
    // through another call of this method.
    classRuns_.setCheck([rules](const engine::ClassRun& run) { return engine::checkRun(run, rules); });
    classTable_.setCheck([rules](const engine::ClassRun& run) { return engine::checkRun(run, rules); });
}

void LabModel::startRules() {
    if (runsChecked()) return;
    if (rulesWatcher_.isRunning()) {
        rulesWanted_ = true;
        return;
    }
    rulesWanted_ = false;
    const LatticePoint momo = momo_, dog = dog_;
    rulesWatcher_.setFuture(QtConcurrent::run([momo, dog] { return engine::checkRules(momo, dog); }));
}

void LabModel::setPoints(LatticePoint momo, LatticePoint dog) {
    momo = onLattice(momo);
    dog = onLattice(dog);
    // Compared after cutting back: with Momotaro at (10, 4), asking for (11, 4) changes nothing
    // and sends no signal.
    if (momo == momo_ && dog == dog_) return;
    const bool momoMoved = !(momo == momo_);
    momo_ = momo;
    dog_ = dog;
    // Sent once both points are stored, but before any new figure exists: a listener that reads
    // answer() here must compare its points with the current ones.
    emit pointsChanged(momo_, dog_);
    startAnswer();
    startShare();
    if (momoMoved) startMap();
    checkRunsNow();
    startRules();
}

void LabModel::startAnswer() {
    if (answerWatcher_.isRunning()) {
        answerWanted_ = true;
        return;
    }
    answerWanted_ = false;
    // The worker gets copies, since momo_ and dog_ may change on the model's thread while it runs.
    const LatticePoint momo = momo_, dog = dog_;
    answerWatcher_.setFuture(QtConcurrent::run([momo, dog] { return engine::exactAnswer(momo, dog); }));
}

void LabModel::startShare() {
    if (shareWatcher_.isRunning()) {
        shareWanted_ = true;
        return;
    }
    shareWanted_ = false;
    const LatticePoint momo = momo_, dog = dog_;
    const long long runs = pairedRuns_;
    // The exact distribution is computed on the same worker as the simulated share, so the two
    // arrive together and for the same points.
    shareWatcher_.setFuture(QtConcurrent::run([momo, dog, runs] {
        const engine::Simulation sim = engine::simulate(momo, dog, runs, 1, 1);
        return PairedShare{momo, dog, sim.paired.oneAsOftenOrMore(), runs, engine::exactCounts(momo, dog)};
    }));
}

void LabModel::startMap() {
    // Momotaro moved: the map under way is for another point and would be
    // dropped, so it stops and this one follows.
    if (mapWatcher_.isRunning()) {
        mapWanted_ = true;
        stopMap_ = true;
        return;
    }
    mapWanted_ = false;
    // Cleared only when no map is running: cleared earlier, it could be missed by the worker meant
    // to stop, which would then compute its map to the end.
    stopMap_ = false;
    const LatticePoint momo = momo_;
    mapWatcher_.setFuture(QtConcurrent::run([momo, compute = computeMap_, stop = &stopMap_] {
        const auto cells = compute(momo, [stop] { return stop->load(); });
        return cells ? std::optional(MapAnswer{momo, *cells}) : std::nullopt;
    }));
}

}  // namespace numora::lab
