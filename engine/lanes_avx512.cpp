// Thirty-two runs side by side: their whole numbers in one 512-bit
// register, their streams in four, each stream's 64-bit multiplies one
// instruction.
// This file alone is built for processors with AVX-512 (see CMakeLists.txt),
// so that every step of the rules inlined here is built for it; lanes.cpp
// calls it only where the processor has it.
#if defined(__x86_64__) || defined(__i386__)
#include "engine/lane_groups.h"

namespace numora::engine {

void playAvx512Lanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                     std::span<RunResult> out) {
    playGroups<32>(mode, momo, dog, seed, first, out);
}

void drawAvx512Lanes(std::int16_t mode, std::uint64_t seed, long long first, std::span<RunResult> out) {
    drawGroups<32>(mode, seed, first, out);
}

}  // namespace numora::engine
#endif
