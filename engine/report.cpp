/*
 * Computes the map's four figures for all 121 starting points of the dog and packs them into
 * cells. Each figure is one task of parallelFor and fills its own vector, so the tasks share
 * nothing but the stop flag. The cells are put together after all tasks have returned, and a stop
 * seen by then gives no map at all.
 */
#include "engine/report.h"

#include <atomic>
#include <vector>

#include "engine/parallel.h"

namespace numora::engine {

std::array<MapCell, 121> computeMap(LatticePoint momo, int threads,
                                    const std::function<void(long long, long long)>& progress) {
    // An empty stop never sets the flag, so the optional always holds a map here.
    return *computeMapUnlessStopped(momo, threads, {}, progress);
}

std::optional<std::array<MapCell, 121>> computeMapUnlessStopped(
    LatticePoint momo, int threads, const StopCheck& stop, const std::function<void(long long, long long)>& progress) {
    // Once one task sees the stop, the others stop at their next check
    // without asking again.
    std::atomic<bool> stopped{false};
    // Relaxed order is enough: the flag carries no other data, and several tasks may still ask
    // stop before one of them sets it.
    const StopCheck stopOnce = [&] {
        if (stopped.load(std::memory_order_relaxed)) return true;
        if (!stopAsked(stop)) return false;
        stopped.store(true, std::memory_order_relaxed);
        return true;
    };
    // Four figures over every dog start at once, one task each.
    std::array<std::vector<double>, 4> figures;
    constexpr long long kTasks = 4;
    parallelFor(
        kTasks, threads, 1,
        [&](long long i, int) {
            if (stopOnce()) return;
            // Even tasks are both moving, odd ones only the dog; 0 and 1 count meetings, 2 and 3
            // steps, which is the order of MapCell's fields.
            const std::int16_t mode = i % 2 == 0 ? kBothMove : kOneMoves;
            figures[static_cast<std::size_t>(i)] = i < 2 ? meetingsPerRunForEveryDogStart(mode, momo, stopOnce)
                                                         : expectedStepsForEveryDogStart(mode, momo);
        },
        [&](long long done) {
            if (progress) progress(done, kTasks);
        });
    // Must come before the cells are filled, since a task that gave up at its start leaves its
    // vector empty.
    if (stopped.load()) return std::nullopt;
    std::array<MapCell, 121> map{};
    for (std::size_t i = 0; i < 121; ++i) map[i] = {figures[0][i], figures[1][i], figures[2][i], figures[3][i]};
    return map;
}

}  // namespace numora::engine
