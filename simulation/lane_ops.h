// The few operations the walk's rules need on a "lane" value, so that the
// rules are written once and serve both one run and many runs side by side.
// A lane value is a plain integer for one run, whose comparisons give bool;
// or a vector of integers (the compiler's vector extension, one run in each
// element), whose comparisons give a mask of all-ones or zero per element.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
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
    // One test of the whole register where the processor has one.
#if defined(__AVX512BW__)
    if constexpr (sizeof(M) == 64) {
        const auto whole = std::bit_cast<__m512i>(mask);
        return _mm512_test_epi32_mask(whole, whole) != 0;
    }
#endif
#if defined(__AVX__)
    if constexpr (sizeof(M) == 32) {
        const auto whole = std::bit_cast<__m256i>(mask);
        return !_mm256_testz_si256(whole, whole);
    }
#endif
#if defined(__SSE2__)
    if constexpr (sizeof(M) == 16) return _mm_movemask_epi8(std::bit_cast<__m128i>(mask)) != 0;
#endif
#if defined(__wasm_simd128__)
    if constexpr (sizeof(M) == 16) return wasm_v128_any_true(std::bit_cast<v128_t>(mask));
#endif
    // Elsewhere the register's 64-bit words or-ed together.
    static_assert(sizeof(M) % 8 == 0, "lanes in whole 64-bit words");
    std::uint64_t words[sizeof(M) / 8];
    std::memcpy(words, &mask, sizeof words);
    std::uint64_t any = 0;
    for (const std::uint64_t w : words) any |= w;
    return any != 0;
}

// Whether work under a mask that holds now and then, at random, is to be
// done: for one run, whether the mask holds (a branch); for lanes of up to
// 256 bits, whether it holds in any lane: a meeting or a restart in a tick
// is rare enough in sixteen runs that the test and the branch cost less than
// the selects, which count twice on processors that play a 256-bit
// instruction as two halves (measured on AMD's first Zen, with AVX2 and with
// the portable lanes). 512-bit lanes always do the work, a few selects.
[[gnu::always_inline]] constexpr bool mayHold(bool mask) { return mask; }
template <class M>
requires(!Single<M>) [[gnu::always_inline]] inline bool mayHold(M mask) {
    if constexpr (sizeof(M) > 32) return true;
    else return any(mask);
}

// Each lane of `from` converted to To's element type (a plain cast for one run).
// A vector narrows by half at a time: GCC packs each halving with a few
// shuffles, but plays a narrowing by four (64 to 16 bits) one lane at a time.
template <class To, class From>
[[gnu::always_inline]] constexpr To convert(From from) {
    if constexpr (Single<From>) {
        return static_cast<To>(from);
    } else {
        using ToElement = std::remove_cvref_t<decltype(To{}[0])>;
        constexpr std::size_t kLanes = sizeof(From) / sizeof(from[0]);
        if constexpr (sizeof(from[0]) > 2 * sizeof(ToElement)) {
            using Half = std::conditional_t<std::is_signed_v<ToElement>, std::int32_t, std::uint32_t>;
            static_assert(sizeof(from[0]) == 8 && sizeof(ToElement) < 4, "64-bit lanes narrowed through 32 bits");
            typedef Half Halves __attribute__((vector_size(kLanes * sizeof(Half))));
            return __builtin_convertvector(__builtin_convertvector(from, Halves), To);
        } else {
            return __builtin_convertvector(from, To);
        }
    }
}

}  // namespace numora::lanes
