// The few operations the walk's rules need on a "lane" value, so that the
// rules are written once and serve both one run and many runs side by side.
// A lane value is a plain integer for one run, whose comparisons give bool;
// or a vector of integers (the compiler's vector extension, one run in each
// element), whose comparisons give a mask of all-ones or zero per element.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__AVX512F__)
#include <immintrin.h>
#endif

namespace numora::lanes {

// A value for one run: an integer.
template <class T>
concept Single = std::is_arithmetic_v<T>;

// `value` in every lane of L.
template <class L>
[[gnu::always_inline]] constexpr L splat(long long value) {
    if constexpr (Single<L>) return static_cast<L>(value);
    else return L{} + static_cast<std::remove_cvref_t<decltype(L{}[0])>>(value);
}

// Per lane: a where mask holds, b elsewhere.
template <class T>
[[gnu::always_inline]] constexpr T select(bool mask, T a, T b) {
    return mask ? a : b;
}
template <class M, class T>
requires(!Single<M>) [[gnu::always_inline]] constexpr T select(M mask, T a, T b) { return mask ? a : b; }

// Per lane: the smaller and the larger of a and b (a plain comparison for one
// run; one minimum or maximum instruction for lanes).
template <class T>
[[gnu::always_inline]] constexpr T smaller(T a, T b) {
    return a < b ? a : b;
}
template <class T>
[[gnu::always_inline]] constexpr T larger(T a, T b) {
    return a > b ? a : b;
}

// Per lane: both masks hold, or either does.
[[gnu::always_inline]] constexpr bool both(bool a, bool b) { return a && b; }
template <class M>
requires(!Single<M>) [[gnu::always_inline]] constexpr M both(M a, M b) { return a & b; }
[[gnu::always_inline]] constexpr bool either(bool a, bool b) { return a || b; }
template <class M>
requires(!Single<M>) [[gnu::always_inline]] constexpr M either(M a, M b) { return a | b; }

// Whether the mask holds in any lane. One run's code keeps its branches;
// runs in lanes skip what no lane needs.
[[gnu::always_inline]] constexpr bool any(bool mask) { return mask; }
template <class M>
requires(!Single<M>) [[gnu::always_inline]] inline bool any(M mask) {
    // Narrowed to a byte per lane (one instruction where the processor packs
    // lanes), so that the test is of one whole number.
    constexpr std::size_t kLanes = sizeof(M) / sizeof(mask[0]);
    static_assert(kLanes == 4 || kLanes == 8 || kLanes == 16, "four, eight or sixteen lanes");
#if defined(__AVX512F__)
    // Sixteen lanes in one 512-bit register: one test into a mask register.
    if constexpr (sizeof(M) == 64 && sizeof(mask[0]) == 4) {
        const auto whole = reinterpret_cast<__m512i>(mask);
        return _mm512_test_epi32_mask(whole, whole) != 0;
    }
#endif
    typedef std::int8_t Bytes __attribute__((vector_size(kLanes)));
    const Bytes bytes = __builtin_convertvector(mask, Bytes);
    if constexpr (kLanes == 16) {
        std::uint64_t words[2];
        std::memcpy(words, &bytes, sizeof words);
        return (words[0] | words[1]) != 0;
    } else {
        std::conditional_t<kLanes == 8, std::uint64_t, std::uint32_t> word;
        std::memcpy(&word, &bytes, sizeof word);
        return word != 0;
    }
}

// Whether work under a mask that holds now and then, at random, is to be
// done: for one run, whether the mask holds (a branch); for lanes, always,
// since the work is a few selects that cost less than a branch the processor
// cannot foresee.
[[gnu::always_inline]] constexpr bool mayHold(bool mask) { return mask; }
template <class M>
requires(!Single<M>) [[gnu::always_inline]] constexpr bool mayHold(M) { return true; }

// Each lane of `from` converted to To's element type (a plain cast for one run).
template <class To, class From>
[[gnu::always_inline]] constexpr To convert(From from) {
    if constexpr (Single<From>) return static_cast<To>(from);
    else return __builtin_convertvector(from, To);
}

}  // namespace numora::lanes
