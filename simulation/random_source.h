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
// then mixed. Every bit of the result depends on every bit of z.
constexpr std::uint64_t splitmix64(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// splitmix64 with a reseed that mixes the seed into the current state rather
// than replacing it, so two reseeds with the same number (two ticks that read
// the same time of day) do not repeat a draw. The reseed's multiply depends
// on the seed alone, so only an addition lies on the state's chain from one
// draw to the next (an xor would let a repeated reseed cancel itself).
class MixingRandom {
public:
    explicit MixingRandom(std::uint64_t initialState = 0x853c49e6748fea9bULL) : state_(initialState) {}

    // Mixes seed into the state; never restarts the sequence.
    void reseed(float seed) {
        const std::uint64_t bits = std::bit_cast<std::uint32_t>(seed);
        state_ += (bits + 1) * 0xBF58476D1CE4E5B9ULL;  // + 1: a reseed with 0 still changes the state
    }

    // Uniform in [0, 1) on a grid of 2^-24, so every value is exact in a float.
    float draw() { return static_cast<float>(draw24()) * 0x1.0p-24f; }

    // The same draw as a whole number k in [0, 2^24): draw() is k / 2^24.
    std::uint32_t draw24() {
        const std::uint64_t z = splitmix64(state_);
        state_ += 0x9E3779B97F4A7C15ULL;
        return static_cast<std::uint32_t>(z >> 40);
    }

    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_;
};

// The local time of day, read from the system clock on every call.
class SystemTimeOfDay {
public:
    // Seconds since local midnight, with fractions, in [0, 86400).
    float now() const;
};

// A seed for MixingRandom from the operating system's entropy.
std::uint64_t entropySeed();

}  // namespace numora
