/*
 * Plays numbered runs in groups of 1, 8, 16 or 32 at a time, and chooses the group width the
 * processor can carry. A caller passes a width to the two entry points at the end, which replace
 * one this machine cannot play and hand the runs to the code built for it. All widths read one
 * schedule of ticks and stream offsets, worked out once. The process-wide width is separate state:
 * it can be read and set here, but the entry points follow only their argument.
 */
#include "engine/lanes.h"

#include <atomic>
#include <cstdlib>

#include "engine/lane_groups.h"

namespace numora::engine {

const Schedule& runSchedule() {
    static const Schedule schedule = [] {
        // The loop below takes timer 0 as the dog's, and playGroup plays the dog first within a
        // clock step, so another default order must stop the build.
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
                // The timer is switched off before its tick is recorded, so the first step past
                // the time limit still ticks and draws once more.
                if (elapsedSeconds(now, runStart) > kRunSeconds) timerOn[t] = false;
                fromZero.reseed(now);
                fromZero.drawBits();
                // Pushed in the order playGroup consumes them, one offset per set bit, the dog's
                // before Momotaro's. A missing or extra entry would shift every later draw.
                sc.offsets.push_back(fromZero.state());
                // Timer 0 gives bit 1 and timer 1 gives bit 2, so a step where both tick is stored
                // as 3.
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

namespace {

void playOne(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
             std::span<RunResult> out) {
    playGroups<1>(mode, momo, dog, seed, first, out);
}

// Eight 16-bit lanes fill one 128-bit register.
void playPortable(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                  std::span<RunResult> out) {
    playGroups<8>(mode, momo, dog, seed, first, out);
}

}  // namespace

bool playsLanes(LaneWidth width) {
    // The cases' answers differ by the build's target, not in one build.
    // NOLINTBEGIN(bugprone-branch-clone)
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
        // All four must be present, since the wide code works on 16-bit lanes (BW) and multiplies
        // 64-bit ones (DQ).
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
#else
        return false;
#endif
    }
    // NOLINTEND(bugprone-branch-clone)
    return false;
}

int runsSideBySide(LaneWidth width) {
    switch (width) {
    case LaneWidth::One: return 1;
    case LaneWidth::Portable: return 8;
    case LaneWidth::Avx2: return 16;
    case LaneWidth::Avx512: return 32;
    }
    return 1;
}

LaneWidth widestLanes() {
    // Widest first, because the first playable width wins.
    for (const LaneWidth w : {LaneWidth::Avx512, LaneWidth::Avx2, LaneWidth::Portable})
        if (playsLanes(w)) return w;
    return LaneWidth::One;
}

// Names match exactly, so "AVX2" or an empty name gives nullopt.
std::optional<LaneWidth> lanesNamed(std::string_view name) {
    if (name == "one") return LaneWidth::One;
    if (name == "portable") return LaneWidth::Portable;
    if (name == "avx2") return LaneWidth::Avx2;
    if (name == "avx512") return LaneWidth::Avx512;
    return std::nullopt;
}

namespace {

// The environment is read once, on first use. An unknown or unplayable name falls back to the
// widest: avx512 asked of a processor with only AVX2 gives Avx2.
std::atomic<LaneWidth>& widthInUse() {
    static std::atomic<LaneWidth> width{[] {
#if defined(__wasm__)
        const char* name = nullptr;  // a page has no environment (and its module imports none)
#else
        const char* name = std::getenv("NUMORA_LANES");
#endif
        const std::optional<LaneWidth> named = name ? lanesNamed(name) : std::nullopt;
        return named && playsLanes(*named) ? *named : widestLanes();
    }()};
    return width;
}

}  // namespace

// Relaxed order is enough, as the width guards no other data.
LaneWidth lanesInUse() { return widthInUse().load(std::memory_order_relaxed); }

bool useLanes(LaneWidth width) {
    // A refused width leaves the earlier choice in force.
    if (!playsLanes(width)) return false;
    widthInUse().store(width, std::memory_order_relaxed);
    return true;
}

// Fills every element of out, whatever its length: 20 runs at width 16 make two groups, the second
// keeping only 4 results. Seeds follow the run's number, not its lane.
void playRunsInLanes(LaneWidth width, std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed,
                     long long first, std::span<RunResult> out) {
    if (!playsLanes(width)) width = widestLanes();
    switch (width) {
    case LaneWidth::One: playOne(mode, momo, dog, seed, first, out); return;
    case LaneWidth::Portable: playPortable(mode, momo, dog, seed, first, out); return;
    // On other processors playsLanes refuses this width, so the empty case is not reached.
    case LaneWidth::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        playAvx2Lanes(mode, momo, dog, seed, first, out);
#endif
        return;
    case LaneWidth::Avx512:
#if defined(__x86_64__) || defined(__i386__)
        playAvx512Lanes(mode, momo, dog, seed, first, out);
#endif
        return;
    }
}

// Leaves firstMeetingInstant untouched and puts a sum of draws in meetCount. Momotaro's draws are
// made in every mode, unlike in play.
void drawRunsInLanes(LaneWidth width, std::int16_t mode, std::uint64_t seed, long long first,
                     std::span<RunResult> out) {
    if (!playsLanes(width)) width = widestLanes();
    switch (width) {
    case LaneWidth::One: drawGroups<1>(mode, seed, first, out); return;
    case LaneWidth::Portable: drawGroups<8>(mode, seed, first, out); return;
    case LaneWidth::Avx2:
#if defined(__x86_64__) || defined(__i386__)
        drawAvx2Lanes(mode, seed, first, out);
#endif
        return;
    case LaneWidth::Avx512:
#if defined(__x86_64__) || defined(__i386__)
        drawAvx512Lanes(mode, seed, first, out);
#endif
        return;
    }
}

}  // namespace numora::engine
