// The race in the lab: the core's race (engine::RaceLanes) on a timer. At the
// main window's pace the walkers can be watched; at the fastest, whole runs
// are played in slices short enough that the window never stalls.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "engine/race.h"

namespace numora::lab {

class Race final : public QObject {
    Q_OBJECT
public:
    enum class Speed { RealTime, Times10, Times100, Fastest };

    // seed: the first race's runs, as engine::RaceLanes plays them.
    explicit Race(std::uint64_t seed, QObject* parent = nullptr);

    // New starting points: the race starts over, paused.
    void setPoints(LatticePoint momo, LatticePoint dog);
    void setSpeed(Speed speed);
    Speed speed() const { return speed_; }
    void start();
    void pause();
    // Back to no runs, paused. The runs after it are new ones: the seed moves
    // on (to splitmix64 of the last), as a new race in the browser draws one.
    void reset();
    // The seed of the runs now raced.
    std::uint64_t seed() const { return lanes_.seed(); }
    bool isRunning() const { return timer_.isActive(); }

    // Finished runs of each mode (the same number in both).
    long long runs() const { return tally_.runs(); }
    // The tallies: [0] both move, [1] only the dog moves.
    const engine::ModeTally& tally(int lane) const { return tally_.modes[lane == 0 ? 0 : 1]; }
    // Where the walkers of a lane stand now.
    LatticePoint momo(int lane) const { return lanes_.momo(lane); }
    LatticePoint dog(int lane) const { return lanes_.dog(lane); }
    // The run a lane is playing now: seconds on its own clock, and meetings.
    double elapsedSeconds(int lane) const { return lanes_.elapsedSeconds(lane); }
    int meetCount(int lane) const { return lanes_.meetCount(lane); }

    // Plays one timer event's worth of the race (as the timer does).
    void advance();

signals:
    void changed();

private:
    engine::RaceLanes lanes_;
    engine::RaceTally tally_;
    Speed speed_ = Speed::RealTime;
    QTimer timer_;
};

}  // namespace numora::lab
