#include "engine/exact_dog_alone.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/exact.h"
#include "engine/exact_kernels.h"

namespace numora::engine::exact_detail {
namespace {

// Only the dog moves: Momotaro stands still, so the chain is the dog's 121
// points. At each instant the dog's tick steps (a restart is never pending
// then: Momotaro's tick right after a meeting carries it out). Walks side
// by side, one in each column: from its own start, with the restart after a
// meeting or (restarts false) without, as the first meeting's chances need.
// Each column's sums run in the same order whatever the other columns, so a
// walk's figures are the same to the last bit alone or beside others.
struct DogWalk {
    int start;
    bool restarts;
};
// Where the dog's steps into each point come from: for each point, the
// points d that step to it, once for each of d's directions that does, in
// the order of d and then of the direction.
struct StepsInto {
    std::array<std::uint16_t, kPoints + 1> begin{};  // point p's sources: from[begin[p]] .. from[begin[p + 1] - 1]
    std::array<std::uint8_t, 8 * kPoints> from{};
};
const StepsInto& stepsInto() {
    static const StepsInto into = [] {
        const auto& nb = neighbours();
        StepsInto t;
        std::size_t n = 0;
        for (std::size_t p = 0; p < kPoints; ++p) {
            t.begin[p] = static_cast<std::uint16_t>(n);
            for (std::size_t d = 0; d < kPoints; ++d)
                for (std::size_t k = 0; k < 8; ++k)
                    if (static_cast<std::size_t>(nb[d][k]) == p) t.from[n++] = static_cast<std::uint8_t>(d);
        }
        t.begin[kPoints] = static_cast<std::uint16_t>(n);
        return t;
    }();
    return into;
}
// The dog's step for c walks side by side: next[to * c + j] is the sum over
// the points d that step to `to`, in order, of now[d * c + j] / 8. Each
// point's sum is made in registers and stored once (added into memory one
// source at a time, the stores bound the step). Built twice like the
// chain's step.
[[gnu::always_inline]] inline void dogStepBody(const double* now, double* next, std::size_t c) {
    const auto& into = stepsInto();
    for (std::size_t p = 0; p < kPoints; ++p) {
        const std::uint8_t* first = &into.from[into.begin[p]];
        const std::uint8_t* last = &into.from[into.begin[p + 1]];
        double* to = next + p * c;
        // Columns sixteen, then four, then one at a time.
        std::size_t j = 0;
        const auto columns = [&](auto block) __attribute__((always_inline)) {
            constexpr std::size_t kBlock = decltype(block)::value;
            for (; j + kBlock <= c; j += kBlock) {
                double sum[kBlock] = {};
                for (const std::uint8_t* d = first; d != last; ++d) {
                    const double* from = now + *d * c + j;
                    for (std::size_t i = 0; i < kBlock; ++i) sum[i] += from[i] * 0.125;
                }
                for (std::size_t i = 0; i < kBlock; ++i) to[j + i] = sum[i];
            }
        };
        columns(std::integral_constant<std::size_t, 16>());
        columns(std::integral_constant<std::size_t, 4>());
        columns(std::integral_constant<std::size_t, 1>());
    }
}
// One or two walks (the figures of one pair) with their count known to the
// compiler; the map's many in a loop.
[[gnu::always_inline]] inline void dogStepAnyWidth(const double* now, double* next, std::size_t c) {
    if (c == 1) dogStepBody(now, next, 1);
    else if (c == 2) dogStepBody(now, next, 2);
    else dogStepBody(now, next, c);
}
void dogStepPlain(const double* now, double* next, std::size_t c) { dogStepAnyWidth(now, next, c); }
[[NUMORA_AVX2]] void dogStepAvx2(const double* now, double* next, std::size_t c) { dogStepAnyWidth(now, next, c); }
void dogStep(const double* now, double* next, std::size_t c) {
    (avx2InUse() ? dogStepAvx2 : dogStepPlain)(now, next, c);
}

// met[instant * walks.size() + c]: the chance that walk c meets at instant
// 1..kTicksPerTimer (row 0 unused). Empty if stop says so between two instants.
std::vector<double> dogAloneMeetingChances(int m, const std::vector<DogWalk>& walks, const StopCheck& stop = {}) {
    cleanUpperHalves();
    const std::size_t c = walks.size();
    const auto mm = static_cast<std::size_t>(m);
    std::vector<double> now(kPoints * c, 0.0), next(kPoints * c);
    std::vector<double> met((static_cast<std::size_t>(kTicksPerTimer) + 1) * c, 0.0);
    for (std::size_t j = 0; j < c; ++j) now[static_cast<std::size_t>(walks[j].start) * c + j] = 1.0;
    for (int instant = 1; instant <= kTicksPerTimer; ++instant) {
        if (stopAsked(stop)) return {};
        dogStep(now.data(), next.data(), c);
        double* metNow = met.data() + static_cast<std::size_t>(instant) * c;
        for (std::size_t j = 0; j < c; ++j) {
            metNow[j] = next[mm * c + j];
            next[mm * c + j] = 0.0;
            if (walks[j].restarts)
                next[static_cast<std::size_t>(walks[j].start) * c + j] += metNow[j];  // Momotaro's tick
        }
        now.swap(next);
    }
    return met;
}

}  // namespace

std::vector<double> dogAloneMeetings(int m, const std::vector<int>& starts, const StopCheck& stop) {
    std::vector<DogWalk> walks;
    walks.reserve(starts.size());
    for (const int start : starts) walks.push_back({start, true});
    const std::vector<double> met = dogAloneMeetingChances(m, walks, stop);
    if (met.empty()) return {};
    std::vector<double> meetings(starts.size(), 0.0);
    for (int instant = 1; instant <= kTicksPerTimer; ++instant)
        for (std::size_t j = 0; j < starts.size(); ++j)
            meetings[j] += met[static_cast<std::size_t>(instant) * starts.size() + j];
    return meetings;
}

DogAloneRun dogAloneRun(LatticePoint momo, LatticePoint dog) {
    const int start = latticeIndex(dog);
    const std::vector<double> met = dogAloneMeetingChances(latticeIndex(momo), {{start, true}, {start, false}});
    DogAloneRun run;
    run.firstAt.assign(static_cast<std::size_t>(kTicksPerTimer) + 1, 0.0);
    for (std::size_t instant = 1; instant <= static_cast<std::size_t>(kTicksPerTimer); ++instant) {
        run.meetings += met[2 * instant];
        run.firstAt[instant] = met[2 * instant + 1];
    }
    return run;
}

double dogAloneMeetingsPerRun(LatticePoint momo, LatticePoint dog) {
    return dogAloneMeetings(latticeIndex(momo), {latticeIndex(dog)})[0];
}

}  // namespace numora::engine::exact_detail
