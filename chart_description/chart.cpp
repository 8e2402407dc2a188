#include "chart_description/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace numora::chart {
namespace {

struct WidthRun {
    char32_t first, last;
    int advance;
};
#include "chart_description/ipa_p_gothic_widths.inc"

// The next code point of s at i (advancing i); a broken sequence reads as one
// unknown character.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

int advanceOf(char32_t cp) {
    const auto* end = std::end(kWidthRuns);
    const auto* run =
        std::upper_bound(std::begin(kWidthRuns), end, cp, [](char32_t c, const WidthRun& r) { return c < r.first; });
    if (run != std::begin(kWidthRuns) && cp <= (run - 1)->last) return (run - 1)->advance;
    return kUnitsPerEm;
}

}  // namespace

bool Box::within(const Box& o, double slack) const {
    return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && bottom() <= o.bottom() + slack;
}

bool Box::overlaps(const Box& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom() && width > 0 && height > 0 &&
           o.width > 0 && o.height > 0;
}

double textWidth(std::string_view utf8, double size) {
    long long units = 0;
    for (std::size_t i = 0; i < utf8.size();) units += advanceOf(nextCodePoint(utf8, i));
    return size * static_cast<double>(units) / kUnitsPerEm;
}

double lineHeight(double size) {
    // As a font engine rounds them: the ascent and the descent each up to whole pixels.
    return std::ceil(size * kAscent / kUnitsPerEm) + std::ceil(size * kDescent / kUnitsPerEm);
}

std::vector<std::string> wrapText(std::string_view utf8, double size, double width) {
    // Pieces that a line may end after: a word with its space, or a lone
    // character of a text without spaces.
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x80 && cp != ' ') {
            while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80 && utf8[i] != ' ') ++i;
        }
        while (i < utf8.size() && utf8[i] == ' ') ++i;
        pieces.emplace_back(utf8.substr(start, i - start));
    }
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : pieces) {
        std::string longer = line + piece;
        const std::size_t end = longer.find_last_not_of(' ');
        if (!line.empty() && textWidth(longer.substr(0, end + 1), size) > width) {
            lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
            line = piece;
        } else {
            line = std::move(longer);
        }
    }
    if (!line.empty()) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

std::string arg(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(format[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string fixed(double v, int decimals) {
    if (!std::isfinite(v)) return "–";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 12), v);
    std::string s = text;
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.00"
    return s;
}

}  // namespace numora::chart
