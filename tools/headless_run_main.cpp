// One run of each mode from the entry's default starting points, without a
// window: prints the meeting counts.
#include <cstdio>

#include "simulation/headless_run.h"

int main() {
    using namespace numora;
    MixingRandom random(entropySeed());
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        SimulationState s = placedState(mode, {4, 4}, {6, 4});
        const RunResult r = playRun(s, random, {SystemTimeOfDay{}.now(), TickOrder::DogFirst});
        std::printf("%s: %d meetings in 180 s (%d + %d ticks)\n",
                    mode == kBothMove ? "both move" : "only the dog moves", r.meetCount, r.dogTicks, r.momoTicks);
    }
}
