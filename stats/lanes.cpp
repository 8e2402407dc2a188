/*
 * Plays many seeded runs of the experiment together by holding walker points, meeting counts and
 * random streams as vectors with one run per element. playRunsInLanes settles on a width the
 * processor can execute and calls the matching entry function, which instantiates playGroups for
 * one, four or eight lanes. playGroups cuts the output into groups and derives each run's seed
 * from its index, and playGroup takes a whole group through the walker rules tick by tick. The
 * clock, the tick counts and the timer switches are single values shared by the group, since they
 * depend on time alone.
 */
#include "stats/lanes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "simulation/lane_ops.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "stats/monte_carlo.h"

namespace numora::stats {
namespace {

// W runs side by side: their streams' states and their whole numbers. One
// run's lanes are plain integers.
template <int W>
struct LaneTypes {
    // vector_size counts bytes, so four runs give 32 bytes of 64-bit stream state and 16 bytes of
    // 32-bit whole numbers.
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
    // playGroup fills these fields by position and they all have one type, so a changed order
    // would still compile: the dog comes before Momotaro, x before y, and current points before
    // starting points.
    I dogX, dogY, momoX, momoY;
    I walkMode, meetCount;
    I dogStartX, dogStartY, momoStartX, momoStartY;
};

template <class I>
[[gnu::always_inline]] inline std::int32_t laneOf(I v, int lane) {
    // The subscript sits in a discarded branch for a single run, because a plain integer has none;
    // lane is then ignored.
    if constexpr (lanes::Single<I>) return v;
    else return v[lane];
}

// Lanes show nothing; they only note the clock step of each run's first meeting.
template <class I>
struct FirstMeeting {
    // A reference, because a new FirstMeeting is made for each tick while the record must last for
    // the whole run. A lane holding 0 has not met yet.
    I& first;
    std::int32_t instant;
    template <class M>
    [[gnu::always_inline]] void stepped(M) const {}
    template <class M>
    [[gnu::always_inline]] void met(M met) const {
        // A lane takes the instant only if it met now and still holds 0. With first at 0, 7, 0, 0
        // and meetings in lanes 0 and 1 at instant 9, the result is 9, 7, 0, 0.
        first = lanes::select(lanes::both(met, first == lanes::splat<I>(0)), lanes::splat<I>(instant), first);
    }
    template <class M>
    [[gnu::always_inline]] void restarted(M) const {}
};

// One group of W runs, seeded seeds[0 .. W-1], played whole as playRun plays
// each (Start at the default options' time of day, the dog's timer first);
// the first n results go to out.
template <int W>
[[gnu::always_inline]] inline void playGroup(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                             const std::uint64_t* seeds, RunResult* out, int n) {
    using U = typename LaneTypes<W>::U;
    using I = typename LaneTypes<W>::I;
    U seedLanes;
    // Reads W seeds whatever n is, so the caller must supply a full group.
    std::memcpy(&seedLanes, seeds, sizeof(U));
    BasicMixingRandom<U> random(seedLanes);
    LaneState<I> s{lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y), lanes::splat<I>(momo.x), lanes::splat<I>(momo.y),
                   lanes::splat<I>(mode),   lanes::splat<I>(0),     lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y),
                   lanes::splat<I>(momo.x), lanes::splat<I>(momo.y)};
    I first = lanes::splat<I>(0);

    const RunOptions options;
    const float runStart = options.startTime;  // Start reads the clock as the run begins
    std::array<bool, 2> timerOn{true, true};
    std::array<int, 2> ticks{0, 0};
    int instant = 0;
    bool finished = false;
    // The walker arrives as a type rather than a value, so its rules are picked at compile time.
    const auto tickOf = [&](auto walker, float now) __attribute__((always_inline)) {
        constexpr Walker w = decltype(walker)::value;
        constexpr std::size_t t = w == Walker::Dog ? 0 : 1;
        if (!timerOn[t]) return;
        // The timer goes off here but the tick carries on, so the first tick past the time limit
        // still steps and is counted; the next call returns at once.
        if (elapsedSeconds(now, runStart) > kRunSeconds) timerOn[t] = false;
        random.reseed(now);
        // Each lane draws its own bits, so runs sharing one clock still walk in different
        // directions.
        const I direction = lanes::convert<I>(directionOfDraw24(random.drawBits()));
        walkerRules<w>(s, direction, FirstMeeting<I>{first, instant});
        ++ticks[t];
    };
    constexpr std::integral_constant<Walker, Walker::Dog> dogTimer;
    constexpr std::integral_constant<Walker, Walker::Momotaro> momotaroTimer;
    // The loop below has the dog's tick written first; a different default order must stop the
    // build rather than give other results.
    static_assert(RunOptions{}.order == TickOrder::DogFirst);
    // The limit bounds the loop on its own: if it is reached with a timer still on, finished stays
    // false in the results.
    while (!finished && instant < kRunTickLimit) {
        // Counted up before use, so the first instant is 1 and 0 stays free to mean no meeting.
        ++instant;
        const float now = clockAt(options.startTime, instant);
        tickOf(dogTimer, now);
        tickOf(momotaroTimer, now);
        finished = !timerOn[0] && !timerOn[1];
    }
    // Lanes from n on were played only to fill the vector and are dropped here, which also keeps
    // writes inside out.
    for (int j = 0; j < n; ++j) {
        RunResult& r = out[j];
        r.meetCount = static_cast<std::int16_t>(laneOf(s.meetCount, j));
        r.firstMeetingInstant = laneOf(first, j);
        r.dogTicks = ticks[0];
        r.momoTicks = ticks[1];
        r.finished = finished;
    }
}

// Forced inline so that each entry function below gets its own copy, built for the instruction set
// in that function's target attribute.
template <int W>
[[gnu::always_inline]] inline void playGroups(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                              std::uint64_t seed, long long first, std::span<RunResult> out) {
    const auto count = static_cast<long long>(out.size());
    for (long long done = 0; done < count; done += W) {
        std::array<std::uint64_t, W> seeds{};
        const int n = static_cast<int>(std::min<long long>(W, count - done));
        // All W seeds are filled even in a short last group: 10 runs in four lanes start groups at
        // 0, 4 and 8 with n of 4, 4 and 2. A seed depends on the run's index, not on the width or
        // the grouping.
        for (int j = 0; j < W; ++j) seeds[static_cast<std::size_t>(j)] = runSeed(seed, mode, first + done + j);
        playGroup<W>(mode, momo, dog, seeds.data(), out.data() + done, n);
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
// Four lanes again: eight would need 512-bit vectors for the streams, which
// AVX2 only has as pairs of registers that the compiler spills.
[[gnu::target("avx2")]] void playAvx2(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                                      long long first, std::span<RunResult> out) {
    playGroups<4>(mode, momo, dog, seed, first, out);
}

// Eight lanes, each stream's 64-bit multiplies one instruction.
[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw")]] void playAvx512(std::int16_t mode, LatticePoint momo,
                                                                      LatticePoint dog, std::uint64_t seed,
                                                                      long long first, std::span<RunResult> out) {
    playGroups<8>(mode, momo, dog, seed, first, out);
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
        // These are the four features named in playAvx512's target attribute; its code may use
        // instructions from each, so one alone is not enough.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
#else
        return false;
#endif
    }
    return false;
}

// Answers for the width as asked, without testing support; playRunsInLanes may replace an
// unsupported width with another.
int runsSideBySide(LaneWidth width) {
    switch (width) {
    case LaneWidth::One: return 1;
    case LaneWidth::Portable:
    case LaneWidth::Avx2: return 4;
    case LaneWidth::Avx512: return 8;
    }
    return 1;
}

LaneWidth widestLanes() {
    // Tried in order of preference: Avx2 and Portable both hold four runs, so the order decides
    // between them.
    for (const LaneWidth w : {LaneWidth::Avx512, LaneWidth::Avx2, LaneWidth::Portable})
        if (playsLanes(w)) return w;
    return LaneWidth::One;
}

void playRunsInLanes(LaneWidth width, std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                     long long first, std::span<RunResult> out) {
    // Past this line the width is one that playsLanes accepts, so on other processors the x86
    // cases below, which are then empty, are not reached and out does not stay unfilled.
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

}  // namespace numora::stats
