// The lane code that plays groups of runs side by side (see lanes.h), for
// the files that build it for one processor's vectors each. Everything but
// the schedule is local to each file that includes it, so that code built
// for one processor's instructions is never shared with another file's.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "simulation/headless_run.h"
#include "simulation/lane_ops.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"
#include "engine/monte_carlo.h"
#if defined(__AVX2__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace numora::engine {

// Every run has the same clock: Start at the default options' time of day,
// a clock step every 200 ms, the dog's timer first. So which timers tick at
// each step, and the reseeds they make, are the same in every run; they are
// played once on a stream started from 0, and each tick keeps the offset
// from any stream's initial state of its state after the draw's step (see
// drawBitsAt and drawBitsBehind). A group's draws then hang on no earlier
// draw.
struct Schedule {
    std::vector<std::uint8_t> timers;    // per clock step: 1 the dog's timer ticks, 2 Momotaro's
    std::vector<std::uint64_t> offsets;  // per tick, in order: the state after the draw's step
    int dogTicks = 0, momoTicks = 0;
    bool finished = false;
};

// The schedule of every run (worked out on the first call, then kept).
const Schedule& runSchedule();

// The widths whose code is built in a file of its own, for processors with
// AVX-512 (32 runs) and AVX2 (16 runs).
void playAvx512Lanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                     std::span<RunResult> out);
void playAvx2Lanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                   std::span<RunResult> out);
// Their draws alone (see drawRunsInLanes).
void drawAvx512Lanes(std::int16_t mode, std::uint64_t seed, long long first, std::span<RunResult> out);
void drawAvx2Lanes(std::int16_t mode, std::uint64_t seed, long long first, std::span<RunResult> out);

namespace {

// W runs side by side: their streams' states and their whole numbers. One
// run's lanes are plain integers. The whole numbers are 16 bits wide, as the
// state record's are, so that a register holds twice the runs.
template <int W>
struct LaneTypes {
    typedef std::uint64_t U __attribute__((vector_size(8 * W)));
    typedef std::int16_t I __attribute__((vector_size(2 * W)));
    static_assert(sizeof(U) == 8 * W && sizeof(I) == 2 * W, "one run in each element");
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

// Whether lanes of type I read each lane's step out of a table of the eight
// steps by an index of their own, one or two instructions for each part,
// where working the step out takes some ten: AVX-512 picks a 16-bit element
// of a whole register (GCC), AVX2 and WebAssembly's SIMD a byte within each
// 128-bit half, which holds all eight steps. Elsewhere such a pick is one
// lane at a time, and the rules work the step out themselves.
template <class I>
constexpr bool picksStepsPerLane() {
    // The branches differ by the build's instruction set, not in one build.
    if constexpr (lanes::Single<I>) {  // NOLINT(bugprone-branch-clone)
        return false;
    } else {
#if defined(__AVX512BW__) && !defined(__clang__)
        if (sizeof(I) == 64) return true;
#endif
#if defined(__AVX2__)
        if (sizeof(I) == 32) return true;
#endif
#if defined(__wasm_simd128__)
        if (sizeof(I) == 16) return true;
#endif
        return false;
    }
}

// Lane j holds the step of direction j mod 8 + 1, for each part.
template <class I, std::size_t... kLane>
[[gnu::always_inline]] constexpr LatticeStepOf<I> stepsByLane(std::index_sequence<kLane...>) {
    return {I{directionStep(static_cast<int>(kLane % 8 + 1)).dx...},
            I{directionStep(static_cast<int>(kLane % 8 + 1)).dy...}};
}

// Each lane's element of table at index[lane] (0 to 7), 16-bit lanes.
template <class I>
[[gnu::always_inline]] inline I pickByLane([[maybe_unused]] I table, I index) {
#if defined(__AVX512BW__) && !defined(__clang__)
    if constexpr (sizeof(I) == 64) return __builtin_shuffle(table, index);
#endif
    // The two bytes of element i are bytes 2i and 2i + 1 of its 128-bit half.
    const I bytes = index * lanes::splat<I>(0x0202) + lanes::splat<I>(0x0100);
#if defined(__AVX2__)
    if constexpr (sizeof(I) == 32)
        return std::bit_cast<I>(_mm256_shuffle_epi8(std::bit_cast<__m256i>(table), std::bit_cast<__m256i>(bytes)));
#endif
#if defined(__wasm_simd128__)
    if constexpr (sizeof(I) == 16)
        return std::bit_cast<I>(wasm_i8x16_swizzle(std::bit_cast<v128_t>(table), std::bit_cast<v128_t>(bytes)));
#endif
    static_assert(picksStepsPerLane<I>(), "a pick this build has");
    return bytes;
}

// The directions less one (the top three bits of each draw) of the four
// lanes seeded seeds[0 .. 3], drawn in general registers, as the four 16-bit
// fields of one word (the first lane lowest, as a vector holds them): shifts
// and ors in general registers instead of an insert for each lane into a
// vector. The empty asms keep the compiler from gathering the lanes' draws
// back into vectors.
[[gnu::always_inline]] inline std::uint64_t fourDrawnLess1(const std::uint64_t* seeds, std::uint64_t offset) {
    std::uint64_t word = 0;
    for (int j = 0; j < 4; ++j) {
        std::uint64_t stepped = seeds[j] + offset;
        asm("" : "+r"(stepped));
        std::uint64_t less1 = directionOfDraw24(MixingRandom::drawBitsBehind(stepped)) - 1;
        asm("" : "+r"(less1));
        word |= less1 << (16 * j);
    }
    return word;
}

template <class I, std::size_t... kWord>
[[gnu::always_inline]] inline I drawnLess1InWords(const std::uint64_t* seeds, std::uint64_t offset,
                                                  std::index_sequence<kWord...>) {
    typedef std::uint64_t Words __attribute__((vector_size(sizeof(I))));
    return std::bit_cast<I>(Words{fourDrawnLess1(seeds + 4 * kWord, offset)...});
}

// Whether lanes of type I draw in general registers, four lanes to a word,
// while the vector units play the rules: in 128-bit vectors (SSE2,
// WebAssembly's SIMD) and under AVX2 a 64-bit multiply is several 32-bit
// ones (and AMD's first Zen plays each 256-bit instruction as two 128-bit
// halves), so the scalar multiply draws a lane in fewer instructions, and
// the general registers' units are otherwise idle. AVX-512 has a 64-bit
// multiply and draws all its lanes at once.
template <class I>
constexpr bool drawsInWords() {
    if constexpr (lanes::Single<I>) return false;
    else return sizeof(I) == 16 || sizeof(I) == 32;
}

// Each lane's draw's top three bits, the direction less one, narrowed to I,
// of the lanes seeded seeds[0 ..] (seedLanes holds the same seeds).
template <class I, class U>
[[gnu::always_inline]] inline I drawnLess1(const std::uint64_t* seeds, U seedLanes, std::uint64_t offset) {
    if constexpr (drawsInWords<I>()) {
        return drawnLess1InWords<I>(seeds, offset, std::make_index_sequence<sizeof(I) / 8>());
    } else {
        return lanes::convert<I>(directionOfDraw24(BasicMixingRandom<U>::drawBitsBehind(seedLanes + offset)) -
                                 lanes::splat<U>(1));
    }
}

// The direction of each lane's draw, given as the direction less one, as
// the rules take it: the step itself where the lanes pick it by index, else
// the direction (1 to 8).
template <class I>
[[gnu::always_inline]] inline auto directionOfLanes(I less1) {
    if constexpr (picksStepsPerLane<I>()) {
        static constexpr LatticeStepOf<I> kSteps =
            stepsByLane<I>(std::make_index_sequence<sizeof(I) / sizeof(less1[0])>());
        return LatticeStepOf<I>{pickByLane(kSteps.dx, less1), pickByLane(kSteps.dy, less1)};
    } else {
        return static_cast<I>(less1 + lanes::splat<I>(1));
    }
}

// W runs, seeded seeds[0 .. W - 1], played whole as playRun plays each; the
// first n results go to out.
template <int W>
[[gnu::always_inline]] inline void playGroup(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                             const Schedule& schedule, const std::uint64_t* seeds, RunResult* out,
                                             int n) {
    using U = typename LaneTypes<W>::U;
    using I = typename LaneTypes<W>::I;
    U seedLanes;
    std::memcpy(&seedLanes, seeds, sizeof seedLanes);
    LaneState<I> s{lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y), lanes::splat<I>(momo.x), lanes::splat<I>(momo.y),
                   lanes::splat<I>(mode),   lanes::splat<I>(0),     lanes::splat<I>(dog.x),  lanes::splat<I>(dog.y),
                   lanes::splat<I>(momo.x), lanes::splat<I>(momo.y)};
    I first = lanes::splat<I>(0);

    const std::uint64_t* offset = schedule.offsets.data();
    I instant = lanes::splat<I>(0);
    // In a group of runs of a mode in which a walker never steps (no walker
    // steps in a mode after a meeting), that walker's ticks read no direction, so they
    // draw nothing; the streams are none the worse, since each tick's state
    // is the seed plus the tick's offset.
    const auto tickOf = [&](auto walker, auto draws) __attribute__((always_inline)) {
        constexpr Walker w = decltype(walker)::value;
        const std::uint64_t tickOffset = *offset++;
        if constexpr (decltype(draws)::value) {
            walkerRules<w>(s, directionOfLanes<I>(drawnLess1<I>(seeds, seedLanes, tickOffset)),
                           FirstMeeting<I>{first, instant});
        } else {
            walkerRules<w>(s, directionOfLanes<I>(lanes::splat<I>(0)), FirstMeeting<I>{first, instant});
        }
    };
    constexpr std::integral_constant<Walker, Walker::Dog> dogTimer;
    constexpr std::integral_constant<Walker, Walker::Momotaro> momotaroTimer;
    const auto play = [&](auto momotaroDraws) __attribute__((always_inline)) {
        for (const std::uint8_t ticking : schedule.timers) {
            instant += lanes::splat<I>(1);
            if (ticking & 1) tickOf(dogTimer, std::true_type{});
            if (ticking & 2) tickOf(momotaroTimer, momotaroDraws);
        }
    };
    if (stepsIn<Walker::Momotaro>(static_cast<std::int32_t>(mode))) play(std::true_type{});
    else play(std::false_type{});
    for (int j = 0; j < n; ++j) {
        RunResult& r = out[j];
        r.meetCount = static_cast<std::int16_t>(laneOf(s.meetCount, j));
        r.firstMeetingInstant = laneOf(first, j);
        r.dogTicks = schedule.dogTicks;
        r.momoTicks = schedule.momoTicks;
        r.finished = schedule.finished;
    }
}

// The draws alone of W runs, seeded seeds[0 .. W - 1]: every tick's
// direction as playGroup draws it, the rules left out; each lane's
// directions added up go to out[j].meetCount (what a benchmark keeps so
// that the draws are made), the ticks as playGroup gives them.
template <int W>
[[gnu::always_inline]] inline void drawGroup(const Schedule& schedule, const std::uint64_t* seeds, RunResult* out,
                                             int n) {
    using U = typename LaneTypes<W>::U;
    using I = typename LaneTypes<W>::I;
    U seedLanes;
    std::memcpy(&seedLanes, seeds, sizeof seedLanes);
    I sum = lanes::splat<I>(0);
    for (const std::uint64_t offset : schedule.offsets) sum += drawnLess1<I>(seeds, seedLanes, offset);
    for (int j = 0; j < n; ++j) {
        RunResult& r = out[j];
        r.meetCount = static_cast<std::int16_t>(laneOf(sum, j));
        r.dogTicks = schedule.dogTicks;
        r.momoTicks = schedule.momoTicks;
        r.finished = schedule.finished;
    }
}

// Runs first, first + 1, … of mode, one for each element of out, W at a time.
template <int W>
[[gnu::always_inline]] inline void playGroups(std::int16_t mode, LatticePoint momo, LatticePoint dog,
                                              std::uint64_t seed, long long first, std::span<RunResult> out) {
    const Schedule& schedule = runSchedule();
    const auto count = static_cast<long long>(out.size());
    for (long long done = 0; done < count; done += W) {
        std::array<std::uint64_t, W> seeds{};
        const int n = static_cast<int>(std::min<long long>(W, count - done));
        for (int j = 0; j < W; ++j) seeds[static_cast<std::size_t>(j)] = runSeed(seed, mode, first + done + j);
        playGroup<W>(mode, momo, dog, schedule, seeds.data(), out.data() + done, n);
    }
}

// The same runs' draws alone (see drawGroup), W at a time.
template <int W>
[[gnu::always_inline]] inline void drawGroups(std::int16_t mode, std::uint64_t seed, long long first,
                                              std::span<RunResult> out) {
    const Schedule& schedule = runSchedule();
    const auto count = static_cast<long long>(out.size());
    for (long long done = 0; done < count; done += W) {
        std::array<std::uint64_t, W> seeds{};
        const int n = static_cast<int>(std::min<long long>(W, count - done));
        for (int j = 0; j < W; ++j) seeds[static_cast<std::size_t>(j)] = runSeed(seed, mode, first + done + j);
        drawGroup<W>(schedule, seeds.data(), out.data() + done, n);
    }
}

}  // namespace
}  // namespace numora::engine
