#include "chart_description/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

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

// Characters no line starts with, and characters no line ends with.
bool closesAfter(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．，：；！？」』）〉】・ーっゃゅょッャュョァィゥェォ!?,.:;)";
    return kClosing.find(c) != std::u32string_view::npos;
}
bool opensBefore(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（〈【(";
    return kOpening.find(c) != std::u32string_view::npos;
}
// After these a phrase of a text without spaces ends.
bool endsAPhrase(char32_t c) {
    static constexpr std::u32string_view kEnds = U"、。，．：；！？」』）";
    return kEnds.find(c) != std::u32string_view::npos;
}
bool isDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９'); }
bool isAsciiWordChar(char32_t c) { return c < 0x80 && c != U' '; }

// A piece a line never breaks inside: a word of Latin letters or digits, a
// number with the counter after it (２人, 1人), a lone character of a text
// without spaces; with the punctuation that may not start or end a line, and
// the blanks after it.
struct Atom {
    std::string text;
    bool endsPhrase = false;  // a blank, or a phrase's end, follows it
};

std::vector<Atom> atomsOf(std::string_view utf8) {
    std::vector<std::pair<char32_t, std::string_view>> cps;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = nextCodePoint(utf8, i);
        cps.emplace_back(cp, utf8.substr(start, i - start));
    }
    std::vector<Atom> atoms;
    std::size_t k = 0;
    const auto take = [&](Atom& atom) { atom.text += cps[k++].second; };
    while (k < cps.size()) {
        Atom atom;
        while (k < cps.size() && opensBefore(cps[k].first)) take(atom);
        if (k < cps.size() && isAsciiWordChar(cps[k].first) && !opensBefore(cps[k].first)) {
            while (k < cps.size() && isAsciiWordChar(cps[k].first) && !opensBefore(cps[k].first)) take(atom);
        } else if (k < cps.size() && isDigit(cps[k].first)) {
            while (k < cps.size() && isDigit(cps[k].first)) take(atom);
        } else if (k < cps.size()) {
            take(atom);
        }
        // A number keeps its counter, also across a blank (1 回).
        std::size_t counter = k;
        while (counter < cps.size() && counter > 0 && cps[counter].first == U' ') ++counter;
        if (counter < cps.size() && k > 0 && isDigit(cps[k - 1].first) && cps[counter].first >= 0x3000 &&
            !opensBefore(cps[counter].first) && !closesAfter(cps[counter].first))
            while (k <= counter) take(atom);
        while (k < cps.size() && closesAfter(cps[k].first)) take(atom);
        atom.endsPhrase = k > 0 && endsAPhrase(cps[k - 1].first);
        while (k < cps.size() && cps[k].first == U' ') {
            take(atom);
            atom.endsPhrase = true;
        }
        if (k < cps.size() && opensBefore(cps[k].first)) atom.endsPhrase = true;
        atoms.push_back(std::move(atom));
    }
    return atoms;
}

std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    const std::size_t start = s.find_first_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(start, end + 1 - start);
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
    const std::vector<Atom> atoms = atomsOf(utf8);
    std::vector<std::string> lines;
    std::string line;
    // Where the line's last phrase ends (its length in bytes), 0: none yet.
    std::size_t phraseEnd = 0;
    for (const Atom& atom : atoms) {
        if (!line.empty() && textWidth(trimmed(line + atom.text), size) > width) {
            // The line ends after its last whole phrase when it has one, else
            // before this atom; what is left starts the next line.
            const std::size_t at = phraseEnd > 0 ? phraseEnd : line.size();
            lines.push_back(trimmed(line.substr(0, at)));
            line.erase(0, at);
            phraseEnd = 0;
            while (!line.empty() && textWidth(trimmed(line + atom.text), size) > width) {
                lines.push_back(trimmed(line));
                line.clear();
            }
        }
        line += atom.text;
        if (atom.endsPhrase) phraseEnd = line.size();
    }
    if (!trimmed(line).empty()) lines.push_back(trimmed(line));
    return lines;
}

double widestPhrase(std::string_view utf8, double size) {
    double widest = 0;
    std::string phrase;
    for (const Atom& atom : atomsOf(utf8)) {
        phrase += atom.text;
        if (!atom.endsPhrase) continue;
        widest = std::max(widest, textWidth(trimmed(phrase), size));
        phrase.clear();
    }
    return std::max(widest, textWidth(trimmed(phrase), size));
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
