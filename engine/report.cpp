/*
 * Computes the map's exact figures as four tasks, each filling a vector of its own for all dog
 * starts, and puts them together cell by cell after the loop.
 */
#include "engine/report.h"

#include <vector>

#include "engine/parallel.h"

namespace numora::engine {

std::array<MapCell, 121> computeMap(LatticePoint momo, int threads,
                                    const std::function<void(long long, long long)>& progress) {
    // Four figures over every dog start at once, one task each.
    std::array<std::vector<double>, 4> figures;
    constexpr long long kTasks = 4;
    parallelFor(
        kTasks, threads, 1,
        [&](long long i, int) {
            // Even i is both moving, and i below 2 is meetings, so i = 3 gives the steps with only
            // the dog moving.
            const std::int16_t mode = i % 2 == 0 ? kBothMove : kOneMoves;
            figures[static_cast<std::size_t>(i)] =
                i < 2 ? meetingsPerRunForEveryDogStart(mode, momo) : expectedStepsForEveryDogStart(mode, momo);
        },
        [&](long long done) {
            if (progress) progress(done, kTasks);
        });
    std::array<MapCell, 121> map{};
    for (std::size_t i = 0; i < 121; ++i) map[i] = {figures[0][i], figures[1][i], figures[2][i], figures[3][i]};
    return map;
}

}  // namespace numora::engine
