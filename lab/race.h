// The race: both modes played side by side from the same starting points,
// run after run, through the simulation's own run loop (playInstant step by
// step, playRun for whole runs), with the meetings of every finished run
// counted. At the main window's pace the walkers can be watched; faster,
// whole runs are played in slices short enough that the window never stalls.
// Memory does not grow with the number of runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>

#include "simulation/control_panel.h"
#include "simulation/headless_run.h"
#include "simulation/random_source.h"
#include "stats/monte_carlo.h"

namespace numora::lab {

class Race final : public QObject {
    Q_OBJECT
public:
    enum class Speed { RealTime, Times10, Times100, Fastest };

    // seed starts the random sources of the two lanes: lane 0 (both search)
    // MixingRandom(splitmix64(seed)), lane 1 MixingRandom(splitmix64(seed + 1)).
    explicit Race(std::uint64_t seed, QObject* parent = nullptr);

    // New starting points: the race starts over, paused.
    void setPoints(LatticePoint momo, LatticePoint dog);
    void setSpeed(Speed speed);
    Speed speed() const { return speed_; }
    void start();
    void pause();
    // Back to no runs, paused.
    void reset();
    bool isRunning() const { return timer_.isActive(); }

    // Finished runs of each mode (the same number in both).
    long long runs() const { return tallies_[0].runs(); }
    // The tallies: [0] both search, [1] only the dog searches.
    const stats::ModeTally& tally(int lane) const { return tallies_[static_cast<std::size_t>(lane)]; }
    // Where the walkers of a lane stand now.
    LatticePoint momo(int lane) const;
    LatticePoint dog(int lane) const;
    // The run a lane is playing now: seconds on its own clock, and meetings.
    double elapsedSeconds(int lane) const { return laneAt(lane).run.elapsedSeconds(); }
    int meetCount(int lane) const { return laneAt(lane).state.meetCount; }

    // Plays one timer event's worth of the race (as the timer does).
    void advance();

signals:
    void changed();

private:
    struct Lane {
        std::int16_t mode;
        MixingRandom random;
        SimulationState state;
        TimerFlags timers;
        RunInProgress run;
    };
    const Lane& laneAt(int lane) const { return lanes_[static_cast<std::size_t>(lane)]; }
    void startLaneRun(Lane& lane);

    std::array<Lane, 2> lanes_;
    std::array<stats::ModeTally, 2> tallies_;
    LatticePoint momo_{4, 4}, dog_{6, 4};
    Speed speed_ = Speed::RealTime;
    QTimer timer_;
};

}  // namespace numora::lab
