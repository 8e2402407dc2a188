// What the lab window shows, computed off the user-interface thread: the
// exact answer for the chosen starting points, the simulated share of paired
// runs in which waiting meets as often, and the map for Momotaro's place. A
// result for an older choice never replaces one for a newer choice, and a map
// that would be dropped so (or that nobody will see, the model going) is
// stopped rather than computed to its end.
#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "class_data/run_checks.h"
#include "lab/class_runs_model.h"
#include "lab/class_table_model.h"
#include "simulation/state.h"
#include "engine/answer.h"
#include "engine/meeting_counts.h"
#include "engine/monte_carlo.h"
#include "engine/report.h"
#include "engine/starting_points.h"
#include "engine/stop_check.h"

namespace numora::lab {

// The exact figures of both modes for one pair of starting points, and
// exactAnswer(momo, dog), which computes them now.
using Answer = engine::Answer;
using engine::exactAnswer;

// Of many paired runs (one of each mode from the same points), the share in
// which waiting met as often as searching together or more often.
struct PairedShare {
    LatticePoint momo;
    LatticePoint dog;
    double oneAsOftenOrMore = 0;
    long long pairs = 0;
    // The exact distributions of meetings per run, and the share from them.
    engine::ExactCounts exact;
};

struct MapAnswer {
    LatticePoint momo;
    std::array<engine::MapCell, 121> cells{};
};

// How the model computes the map for Momotaro's point: none if stop said to
// give up. Called on a worker thread; stop is safe to call from it. Empty:
// engine::computeMapUnlessStopped on that one thread.
using MapComputation =
    std::function<std::optional<std::array<engine::MapCell, 121>>(LatticePoint momo, const engine::StopCheck& stop)>;

class LabModel final : public QObject {
    Q_OBJECT
public:
    // Starts at the main window's defaults, Momotaro 4,4 and the dog 6,4, and
    // begins computing at once. pairedRuns: runs of each mode for the share.
    explicit LabModel(long long pairedRuns = engine::kPairedShareRuns, QObject* parent = nullptr,
                      MapComputation computeMap = {});
    // Stops the map under way and waits for the computations still running.
    ~LabModel() override;

    LatticePoint momo() const { return momo_; }
    LatticePoint dog() const { return dog_; }

    // Moves the walkers; takes points in 0..10 (others are cut back). Says
    // pointsChanged at once; the figures follow by their signals.
    void setPoints(LatticePoint momo, LatticePoint dog);

    // The latest results, each for the points it names; none before the first.
    const std::optional<Answer>& answer() const { return answer_; }
    const std::optional<PairedShare>& share() const { return share_; }
    const std::optional<MapAnswer>& map() const { return map_; }

    // True while a computation for the current points is still running.
    bool busy() const;

    // The class's own results, as the teacher typed or read them.
    ClassTableModel& classTable() { return classTable_; }
    const ClassTableModel& classTable() const { return classTable_; }

    // The class's runs with every field, each checked against the current
    // points. The distribution behind the implausible counts takes about
    // half a second a pair of points, so it is computed off this thread and
    // kept for each pair; until it is there, the runs are checked for all
    // but implausible counts, and runsChecked() is false.
    ClassRunsModel& classRuns() { return classRuns_; }
    const ClassRunsModel& classRuns() const { return classRuns_; }
    bool runsChecked() const;
    // The figures of the runs as checked now: flagged runs left out unless
    // included on purpose.
    engine::ClassFigures runsFigures() const;

signals:
    void pointsChanged(numora::LatticePoint momo, numora::LatticePoint dog);
    void answerReady();
    void shareReady();
    void mapReady();
    // The runs were checked again with the whole rules of the current points.
    void runsCheckedReady();

private:
    void startAnswer();
    void startShare();
    void startMap();
    void startRules();
    // Checks the runs by the kept rules of the current points, or by those
    // that need no distribution while they are being computed.
    void checkRunsNow();

    using PointPair = std::tuple<int, int, int, int>;
    PointPair pointPair() const { return {momo_.x, momo_.y, dog_.x, dog_.y}; }

    ClassTableModel classTable_;
    ClassRunsModel classRuns_{ClassRunsModel::Check{}};
    // The whole rules of every pair of points computed so far.
    std::map<PointPair, engine::CheckRules> rules_;
    LatticePoint momo_ = engine::kFirstMomo;
    LatticePoint dog_ = engine::kFirstDog;
    long long pairedRuns_;
    std::optional<Answer> answer_;
    std::optional<PairedShare> share_;
    std::optional<MapAnswer> map_;
    // One computation of each kind at a time; a newer choice that comes
    // meanwhile is computed when it ends, and the old result is dropped.
    QFutureWatcher<Answer> answerWatcher_;
    QFutureWatcher<PairedShare> shareWatcher_;
    QFutureWatcher<std::optional<MapAnswer>> mapWatcher_;
    QFutureWatcher<engine::CheckRules> rulesWatcher_;
    bool answerWanted_ = false, shareWanted_ = false, mapWanted_ = false, rulesWanted_ = false;
    MapComputation computeMap_;
    // Asks the running map to give up; it alone is what a worker reads here,
    // and the destructor waits for the worker.
    std::atomic<bool> stopMap_{false};
};

}  // namespace numora::lab
