#include "engine/lanes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "simulation/lane_ops.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "engine/monte_carlo.h"

namespace numora::engine {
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

// The eight steps, four bits each, direction d's at bit 4(d - 1): dx + 1 in
// the low two bits, dy + 1 in the high two.
constexpr std::uint32_t kPackedSteps = [] {
    std::uint32_t packed = 0;
    for (int d = 1; d <= 8; ++d) {
        const Step step = directionStep(d);
        const auto nibble = static_cast<std::uint32_t>((step.dx + 1) | ((step.dy + 1) << 2));
        packed |= nibble << (4 * (d - 1));
    }
    return packed;
}();

// The direction of each lane's 24-bit draw k, as the rules take it. Where
// the processor shifts each lane by its own count (AVX2 and wider), the
// step is read out of kPackedSteps: a handful of instructions where working
// out x's and y's parts takes some twenty. Elsewhere a lane-by-lane shift
// would be one lane at a time, so the rules work the step out themselves.
template <bool kShiftsPerLane, class I>
[[gnu::always_inline]] inline auto directionOfLanes(I k) {
    const I direction = directionOfDraw24(k);
    if constexpr (kShiftsPerLane) {
        const I nibble = lanes::splat<I>(kPackedSteps) >> ((direction - lanes::splat<I>(1)) << 2);
        return LatticeStepOf<I>{(nibble & lanes::splat<I>(3)) - lanes::splat<I>(1),
                                ((nibble >> 2) & lanes::splat<I>(3)) - lanes::splat<I>(1)};
    } else {
        return direction;
    }
}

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

const Schedule& runSchedule() {
    static const Schedule schedule = [] {
        static_assert(RunOptions{}.order == TickOrder::DogFirst);
        const RunOptions options;
        const float runStart = options.startTime;  // Start reads the clock as the run begins
        Schedule sc;
        MixingRandom fromZero(0);
        std::array<bool, 2> timerOn{true, true};
        int instant = 0;
        while (!sc.finished && instant < kRunTickLimit) {
            ++instant;
            const float now = clockAt(options.startTime, instant);
            std::uint8_t ticking = 0;
            for (std::size_t t = 0; t < 2; ++t) {
                if (!timerOn[t]) continue;
                if (elapsedSeconds(now, runStart) > kRunSeconds) timerOn[t] = false;
                fromZero.reseed(now);
                sc.offsets.push_back(fromZero.state());
                fromZero.drawBits();
                ticking = static_cast<std::uint8_t>(ticking | (1u << t));
                ++(t == 0 ? sc.dogTicks : sc.momoTicks);
            }
            sc.timers.push_back(ticking);
            sc.finished = !timerOn[0] && !timerOn[1];
        }
        return sc;
    }();
    return schedule;
}

// G groups of W runs, seeded seeds[0 .. G W - 1], played whole as playRun
// plays each; the first n results go to out. The groups step together,
// so that one group's work fills the time another waits on its last step.
template <int W, int G, bool kShiftsPerLane>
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
            walkerRules<w>(s[g], directionOfLanes<kShiftsPerLane>(lanes::convert<I>(bits)),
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

template <int W, int G = 1, bool kShiftsPerLane = false>
[[gnu::always_inline]] inline void playGroups(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                              std::uint64_t seed, long long first, std::span<RunResult> out) {
    const Schedule& schedule = runSchedule();
    const auto count = static_cast<long long>(out.size());
    for (long long done = 0; done < count; done += W * G) {
        std::array<std::uint64_t, W * G> seeds{};
        const int n = static_cast<int>(std::min<long long>(W * G, count - done));
        for (int j = 0; j < W * G; ++j) seeds[static_cast<std::size_t>(j)] = runSeed(seed, mode, first + done + j);
        playGroups<W, G, kShiftsPerLane>(mode, momo, dog, schedule, seeds.data(), out.data() + done, n);
    }
}

void playOne(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
             std::span<RunResult> out) {
    playGroups<1>(mode, momo, dog, seed, first, out);
}

void playPortable(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                  std::span<RunResult> out) {
    playGroups<4>(mode, momo, dog, seed, first, out);
}

#if defined(__x86_64__) || defined(__i386__)
// Eight lanes: their streams in two 256-bit registers, their whole numbers
// in one. A second group beside them would not fit in the sixteen registers.
[[gnu::target("avx2")]] void playAvx2(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                                      long long first, std::span<RunResult> out) {
    playGroups<8, 1, true>(mode, momo, dog, seed, first, out);
}

// Two groups of eight lanes, each stream's 64-bit multiplies one
// instruction. Sixteen lanes in one 512-bit register of whole numbers would
// halve the rules' instructions, but the compiler turns their selects into
// one lane at a time.
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw")]] void playAvx512(std::int16_t mode, LatticePoint momo,
                                                                      LatticePoint dog, std::uint64_t seed,
                                                                      long long first, std::span<RunResult> out) {
    playGroups<8, 2, true>(mode, momo, dog, seed, first, out);
}
#endif

}  // namespace

bool playsLanes(LaneWidth width) {
    switch (width) {
    case LaneWidth::One: return true;
    case LaneWidth::Portable:
#if defined(__wasm__) && !defined(__wasm_simd128__)
        return false;  // no vectors: the lanes would be runs one after another, and slower
#else
        return true;
#endif
    case LaneWidth::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case LaneWidth::Avx512:
#if defined(__x86_64__) || defined(__i386__)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
#else
        return false;
#endif
    }
    return false;
}

int runsSideBySide(LaneWidth width) {
    switch (width) {
    case LaneWidth::One: return 1;
    case LaneWidth::Portable: return 4;
    case LaneWidth::Avx2: return 8;
    case LaneWidth::Avx512: return 16;
    }
    return 1;
}

LaneWidth widestLanes() {
    for (const LaneWidth w : {LaneWidth::Avx512, LaneWidth::Avx2, LaneWidth::Portable})
        if (playsLanes(w)) return w;
    return LaneWidth::One;
}

void playRunsInLanes(LaneWidth width, std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                     long long first, std::span<RunResult> out) {
    if (!playsLanes(width)) width = widestLanes();
    switch (width) {
    case LaneWidth::One: playOne(mode, momo, dog, seed, first, out); return;
    case LaneWidth::Portable: playPortable(mode, momo, dog, seed, first, out); return;
    case LaneWidth::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        playAvx2(mode, momo, dog, seed, first, out);
#endif
        return;
    case LaneWidth::Avx512:
#if defined(__x86_64__) || defined(__i386__)
        playAvx512(mode, momo, dog, seed, first, out);
#endif
        return;
    }
}

}  // namespace numora::engine
