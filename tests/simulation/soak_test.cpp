// A soak of the walk: many whole runs in both modes from many starting points,
// with a seeded random source, checked tick by tick.
#include "simulation/readouts.h"
#include "test_support.h"

namespace numora {
namespace {

struct SoakFigures {
    long long meetings = 0;
    std::uint64_t fingerprint = 0;  // mixes every run's count and final points
};

// Runs `runs` whole runs from a seed; fails the test at the first broken rule.
SoakFigures soak(std::uint64_t seed, int runs) {
    SoakFigures figures;
    MixingRandom random(seed);
    for (int run = 0; run < runs; ++run) {
        // Starting points and mode from the run number, so every pair appears.
        const int cell = run % (121 * 121);
        const LatticePoint momo{cell % 11, (cell / 11) % 11};
        const LatticePoint dog{(cell / 121) % 11, (cell / 1331) % 11};
        const std::int16_t mode = (run / 2) % 2 == 0 ? kBothMove : kOneMoves;
        Program p;
        p.place(mode, momo, dog);

        int meetingsSeen = 0;
        bool broken = false;
        const RunOptions options{static_cast<float>(run % 86400),
                                 run % 2 == 0 ? TickOrder::DogFirst : TickOrder::MomotaroFirst};
        const RunResult r = playRun(p.state, p.panel, random, options, [&](const Operation& op) {
            const SimulationState& s = p.state;
            for (const int c : {s.dogX, s.dogY, s.momoX, s.momoY}) broken |= c < 0 || c > 10;
            if (const auto* move = std::get_if<Move>(&op))
                broken |= move->x < 0 || move->x > 10 || move->y < 0 || move->y > 10;
            if (const auto* text = std::get_if<SetText>(&op); text != nullptr && text->label == Control::Label3)
                meetingsSeen += 1;
            if (mode == kOneMoves) broken |= s.momoX != momo.x || s.momoY != momo.y;
        });
        if (broken || !r.finished || r.meetCount != meetingsSeen || p.panel.runState() != RunState::Finished ||
            r.dogTicks != 901 || r.momoTicks != 901) {
            ADD_FAILURE() << "run " << run << " from momo (" << momo.x << "," << momo.y << ") dog (" << dog.x << ","
                          << dog.y << ") mode " << mode << ": broken=" << broken << " finished=" << r.finished
                          << " count=" << r.meetCount << " seen=" << meetingsSeen
                          << " state=" << runStateName(p.panel.runState());
            return figures;
        }
        figures.meetings += r.meetCount;
        figures.fingerprint = figures.fingerprint * 1000003u + static_cast<std::uint64_t>(r.meetCount) * 131u +
                              static_cast<std::uint64_t>(p.state.dogX * 11 + p.state.dogY);
    }
    return figures;
}

TEST(Soak, HundredThousandRunsKeepEveryRule) {
    const SoakFigures first = soak(20261213, 100000);
    EXPECT_GT(first.meetings, 0);
    // The same seed gives the same runs.
    const SoakFigures again = soak(20261213, 2000);
    const SoakFigures firstPart = soak(20261213, 2000);
    EXPECT_EQ(again.fingerprint, firstPart.fingerprint);
    EXPECT_NE(soak(7, 2000).fingerprint, firstPart.fingerprint);
}

}  // namespace
}  // namespace numora
