/*
 * Turns raw call arguments into engine values, refusing none: out-of-range coordinates are clamped
 * and NaN becomes no value.
 */
#include "web/answer_module/module_inputs.h"

#include <string>

namespace numora::answer_module {

LatticePoint point(int x, int y) { return {x < 0 ? 0 : x > 10 ? 10 : x, y < 0 ? 0 : y > 10 ? 10 : y}; }

std::uint64_t seedOf(std::uint32_t high, std::uint32_t low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        // A view into text's own bytes, not a copy; "a\n" gives "a" and then an empty line.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// NaN alone differs from itself.
std::optional<double> given(double v) { return v == v ? std::optional<double>(v) : std::nullopt; }

}  // namespace numora::answer_module
