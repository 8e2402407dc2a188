// Sixteen runs side by side: their whole numbers in one 256-bit register,
// their streams in four. This file alone is built for processors with AVX2
// (see CMakeLists.txt), so that every step of the rules inlined here is
// built for it; lanes.cpp calls it only where the processor has it.
#if defined(__x86_64__) || defined(__i386__)
#include "engine/lane_groups.h"

namespace numora::engine {

void playAvx2Lanes(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::uint64_t seed, long long first,
                   std::span<RunResult> out) {
    playGroups<16>(mode, momo, dog, seed, first, out);
}

void drawAvx2Lanes(std::int16_t mode, std::uint64_t seed, long long first, std::span<RunResult> out) {
    drawGroups<16>(mode, seed, first, out);
}

}  // namespace numora::engine
#endif
