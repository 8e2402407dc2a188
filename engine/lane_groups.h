// The lane code that plays groups of runs side by side (see lanes.h), for
// the files that build it for one processor's vectors each. Everything but
// the schedule is local to each file that includes it, so that code built
// for one processor's instructions is never shared with another file's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "simulation/headless_run.h"
#include "simulation/lane_ops.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "engine/monte_carlo.h"

namespace numora::engine {

// Every run has the same clock: Start at the default options' time of day,
// a clock step every 200 ms, the dog's timer first. So which timers tick at
// each step, and the reseeds they make, are the same in every run; they are
// played once on a stream started from 0, and each tick keeps the offset of
// its draw's state from any stream's initial state (see drawBitsAt). A
// group's draws then hang on no earlier draw.
struct Schedule {
    std::vector<std::uint8_t> timers;    // per clock step: 1 the dog's timer ticks, 2 Momotaro's
    std::vector<std::uint64_t> offsets;  // per tick, in order
    int dogTicks = 0, momoTicks = 0;
    bool finished = false;
};

// The schedule of every run (worked out on the first call, then kept).
const Schedule& runSchedule();

// The widths whose code is built in a file of its own, for processors with
// AVX-512 (16 runs) and AVX2 (8 runs).
void playSixteenLanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                      std::span<RunResult> out);
void playEightLanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                    std::span<RunResult> out);

namespace {

// W runs side by side: their streams' states and their whole numbers. One
// run's lanes are plain integers.
template <int W>
struct LaneTypes {
    typedef std::uint64_t U __attribute__((vector_size(8 * W)));
    typedef std::int32_t I __attribute__((vector_size(4 * W)));
    static_assert(sizeof(U) == 8 * W && sizeof(I) == 4 * W, "one run in each element");
};
template <>
struct LaneTypes<1> {
    using U = std::uint64_t;
    using I = std::int32_t;
};

// The fields of SimulationState the rules read and write, one run per lane.
template <class I>
struct LaneState {
    I dogX, dogY, momoX, momoY;
    I walkMode, meetCount;
    I dogStartX, dogStartY, momoStartX, momoStartY;
};

template <class I>
[[gnu::always_inline]] inline std::int32_t laneOf(I v, int lane) {
    if constexpr (lanes::Single<I>) return v;
    else return v[lane];
}

// Lanes show nothing; they only note the clock step of each run's first meeting.
template <class I>
struct FirstMeeting {
    I& first;
    I instant;  // the clock step, in every lane
    template <class M>
    [[gnu::always_inline]] void stepped(M) const {}
    template <class M>
    [[gnu::always_inline]] void met(M met) const {
        first = lanes::select(lanes::both(met, first == lanes::splat<I>(0)), instant, first);
    }
    template <class M>
    [[gnu::always_inline]] void restarted(M) const {}
};

// The direction of each lane's 24-bit draw k, as the rules take it. Where
// the processor picks each lane's element of a vector by an index of its
// own (AVX2 and wider), the step's x and y parts are read out of a table
// of the eight steps, one instruction each, where working them out takes
// some twenty. Elsewhere such a pick would be one lane at a time, so the
// rules work the step out themselves.
template <bool kPicksPerLane, class I>
[[gnu::always_inline]] inline auto directionOfLanes(I k) {
    const I direction = directionOfDraw24(k);
#if defined(__GNUC__) && !defined(__clang__)
    if constexpr (kPicksPerLane) {
        I dx{}, dy{};
        for (int lane = 0; lane < static_cast<int>(sizeof(I) / sizeof(dx[0])); ++lane) {
            const Step step = directionStep(lane % 8 + 1);
            dx[lane] = step.dx;
            dy[lane] = step.dy;
        }
        const I index = direction - lanes::splat<I>(1);
        return LatticeStepOf<I>{__builtin_shuffle(dx, index), __builtin_shuffle(dy, index)};
    } else {
        return direction;
    }
#else
    static_assert(!kPicksPerLane, "lanes that pick by index are built by GCC for x86-64");
    return direction;
#endif
}

// G groups of W runs, seeded seeds[0 .. G W - 1], played whole as playRun
// plays each; the first n results go to out. The groups step together,
// so that one group's work fills the time another waits on its last step.
template <int W, int G, bool kPicksPerLane>
[[gnu::always_inline]] inline void playGroups(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                              const Schedule& schedule, const std::uint64_t* seeds, RunResult* out,
                                              int n) {
    using U = typename LaneTypes<W>::U;
    using I = typename LaneTypes<W>::I;
    std::array<U, G> seedLanes;
    std::memcpy(seedLanes.data(), seeds, sizeof seedLanes);
    const LaneState<I> placed{lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y), lanes::splat<I>(momo.x),
                              lanes::splat<I>(momo.y), lanes::splat<I>(mode),  lanes::splat<I>(0),
                              lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y), lanes::splat<I>(momo.x),
                              lanes::splat<I>(momo.y)};
    std::array<LaneState<I>, G> s;
    std::array<I, G> first;
    for (int g = 0; g < G; ++g) {
        s[g] = placed;
        first[g] = lanes::splat<I>(0);
    }

    const std::uint64_t* offset = schedule.offsets.data();
    I instant = lanes::splat<I>(0);
    const auto tickOf = [&](auto walker) __attribute__((always_inline)) {
        constexpr Walker w = decltype(walker)::value;
        const std::uint64_t o = *offset++;
        for (int g = 0; g < G; ++g) {
            const U bits = BasicMixingRandom<U>::drawBitsAt(seedLanes[g] + o);
            walkerRules<w>(s[g], directionOfLanes<kPicksPerLane>(lanes::convert<I>(bits)),
                           FirstMeeting<I>{first[g], instant});
        }
    };
    constexpr std::integral_constant<Walker, Walker::Dog> dogTimer;
    constexpr std::integral_constant<Walker, Walker::Momotaro> momotaroTimer;
    for (const std::uint8_t ticking : schedule.timers) {
        instant += lanes::splat<I>(1);
        if (ticking & 1) tickOf(dogTimer);
        if (ticking & 2) tickOf(momotaroTimer);
    }
    for (int j = 0; j < n; ++j) {
        RunResult& r = out[j];
        r.meetCount = static_cast<std::int16_t>(laneOf(s[j / W].meetCount, j % W));
        r.firstMeetingInstant = laneOf(first[j / W], j % W);
        r.dogTicks = schedule.dogTicks;
        r.momoTicks = schedule.momoTicks;
        r.finished = schedule.finished;
    }
}

template <int W, int G = 1, bool kPicksPerLane = false>
[[gnu::always_inline]] inline void playGroups(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                              std::uint64_t seed, long long first, std::span<RunResult> out) {
    const Schedule& schedule = runSchedule();
    const auto count = static_cast<long long>(out.size());
    for (long long done = 0; done < count; done += W * G) {
        std::array<std::uint64_t, W * G> seeds{};
        const int n = static_cast<int>(std::min<long long>(W * G, count - done));
        for (int j = 0; j < W * G; ++j) seeds[static_cast<std::size_t>(j)] = runSeed(seed, mode, first + done + j);
        playGroups<W, G, kPicksPerLane>(mode, momo, dog, schedule, seeds.data(), out.data() + done, n);
    }
}

}  // namespace
}  // namespace numora::engine
