// The random source of the walk and the clock it is reseeded from.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace numora {

// What a tick needs from a random source: reseed with a number, draw a float
// in [0, 1).
template <class R>
concept RandomSource = requires(R& r, float seed) {
    r.reseed(seed);
    { r.draw() } -> std::same_as<float>;
};

// What a tick needs from a clock: the time of day in seconds since midnight.
template <class C>
concept TimeOfDay = requires(C& c) {
    { c.now() } -> std::same_as<float>;
};

// splitmix64's step and finaliser: z advanced by the golden-ratio increment,
// then mixed. Every bit of the result depends on every bit of z. U is a
// 64-bit whole number, or a vector of them for runs side by side. Its top 31
// bits are those of splitmix64BeforeLastShift, which is the mix of z + the
// step before the finaliser's last xor-shift.
inline constexpr std::uint64_t kSplitmix64Step = 0x9E3779B97F4A7C15ULL;
template <class U>
[[gnu::always_inline]] constexpr U splitmix64MixBeforeLastShift(U z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    return (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
}
template <class U>
[[gnu::always_inline]] constexpr U splitmix64BeforeLastShift(U z) {
    return splitmix64MixBeforeLastShift<U>(z + kSplitmix64Step);
}
template <class U>
[[gnu::always_inline]] constexpr U splitmix64(U z) {
    z = splitmix64BeforeLastShift(z);
    return z ^ (z >> 31);
}
constexpr std::uint64_t splitmix64(std::uint64_t z) { return splitmix64<std::uint64_t>(z); }

// splitmix64 with a reseed that mixes the seed into the current state rather
// than replacing it, so two reseeds with the same number (two ticks that read
// the same time of day) do not repeat a draw. The reseed's multiply depends
// on the seed alone, so only an addition lies on the state's chain from one
// draw to the next (an xor would let a repeated reseed cancel itself).
//
// U is the state: std::uint64_t for one stream, or a vector of them for
// streams side by side that are reseeded with the same number (runs in lanes
// all read the same clock); each element then follows exactly the stream a
// single state started from it would.
template <class U>
class BasicMixingRandom {
public:
    explicit BasicMixingRandom(U initialState = U{} + 0x853c49e6748fea9bULL) : state_(initialState) {}

    // Mixes seed into the state; never restarts the sequence.
    [[gnu::always_inline]] void reseed(float seed) {
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(seed);
        state_ += (bits + 1) * 0xBF58476D1CE4E5B9ULL;  // + 1: a reseed with 0 still changes the state
    }

    // The draw as a whole number k in [0, 2^24), in the state's own type.
    [[gnu::always_inline]] U drawBits() {
        const U z = drawBitsAt(state_);
        state_ += kDrawStep;
        return z;
    }

    // The draw a stream makes next when its state is `state`. Neither the
    // reseed nor the draw's step reads the state, they only add to it, so two
    // streams given the same reseeds stay apart by their initial states'
    // difference: a stream's state at any draw is its initial state plus an
    // offset that a stream started from 0 reaches through the same reseeds.
    // The finaliser's last step, z ^ (z >> 31), leaves bits 33 to 63 as
    // they are, so the draw's 24 top bits are read before it.
    [[gnu::always_inline]] static constexpr U drawBitsAt(U state) { return splitmix64BeforeLastShift<U>(state) >> 40; }

    // The same draw, given the state after the draw's step (state + the
    // step): splitmix64 mixes its state advanced by the step, so this is the
    // finaliser alone, one addition fewer.
    [[gnu::always_inline]] static constexpr U drawBitsBehind(U stepped) {
        return splitmix64MixBeforeLastShift<U>(stepped) >> 40;
    }

    // Uniform in [0, 1) on a grid of 2^-24, so every value is exact in a float.
    float draw() requires std::same_as<U, std::uint64_t> { return static_cast<float>(draw24()) * 0x1.0p-24f; }

    // The same draw as a whole number k in [0, 2^24): draw() is k / 2^24.
    std::uint32_t draw24() requires std::same_as<U, std::uint64_t> { return static_cast<std::uint32_t>(drawBits()); }

    U state() const { return state_; }

private:
    static constexpr std::uint64_t kDrawStep = kSplitmix64Step;  // the state mixed is the state after the step
    U state_;
};

using MixingRandom = BasicMixingRandom<std::uint64_t>;

// The local time of day, read from the system clock on every call.
class SystemTimeOfDay {
public:
    // Seconds since local midnight, with fractions, in [0, 86400).
    float now() const;
};

// A seed for MixingRandom from the operating system's entropy.
std::uint64_t entropySeed();

}  // namespace numora
