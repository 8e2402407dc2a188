// The answer module's arguments and inputs as the engine takes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "simulation/state.h"

namespace numora::answer_module {

// A lattice point; coordinates outside 0..10 are taken at the nearest edge.
LatticePoint point(int x, int y);
// A seed from its two 32-bit halves.
std::uint64_t seedOf(std::uint32_t high, std::uint32_t low);
// The text's lines, without their '\n'; at least one.
std::vector<std::string_view> linesOf(std::string_view text);
// A figure given, or none for NaN.
std::optional<double> given(double v);

}  // namespace numora::answer_module
