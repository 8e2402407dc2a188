/*
 * Turns typed answer text into a lattice coordinate. acceptAnswer hands the text to readNumber,
 * which first folds it to ASCII and then parses either a radix literal or a decimal one; the value
 * is range-checked before it is rounded. Nothing is kept between calls. Unreadable text yields 0
 * rather than an error, so a non-empty answer without a number, such as "abc", is accepted as
 * coordinate 0.
 */
#include "simulation/number_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace numora {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 both for a non-digit and for a digit too large for the base, so '9' ends an octal
// reading: "&O19" gives 1.
int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

double readRadix(std::string_view s, int base) {
    double v = 0.0;
    for (char c : s) {
        const int d = digitValue(c, base);
        if (d < 0) break;
        v = v * base + d;  // grows to +infinity for absurdly long input
    }
    return v;
}

}  // namespace

std::string foldFullWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            static_cast<unsigned char>(text[i + 2]) == 0x80) {
            i += 2;  // U+3000, the ideographic space
            continue;
        }
        if (c == 0xEF && i + 2 < text.size()) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            const auto c2 = static_cast<unsigned char>(text[i + 2]);
            const unsigned cp = ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
            if ((c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80 && cp >= 0xFF01 && cp <= 0xFF5E) {
                // Example: "５" is the bytes EF BC 95, which decode to U+FF15; minus 0xFEE0 that is
                // 0x35, the ASCII '5'.
                out.push_back(static_cast<char>(cp - 0xFEE0));
                i += 2;
                continue;
            }
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

double readNumber(std::string_view text) {
    const std::string s = foldFullWidth(text);
    std::size_t i = 0;
    const std::size_t n = s.size();

    // Radix forms are tested before the sign, so they take none: "-&H5" finds no decimal digit and
    // gives 0.
    if (n >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H') return readRadix(std::string_view(s).substr(2), 16);
        if (s[1] == 'o' || s[1] == 'O') return readRadix(std::string_view(s).substr(2), 8);
        return 0.0;
    }

    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string intDigits;
    std::string fracDigits;
    while (i < n && isDigit(s[i])) intDigits.push_back(s[i++]);
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) fracDigits.push_back(s[i++]);
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;

    // The exponent saturates far beyond any double; its digits may be endless.
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        while (j < n && isDigit(s[j])) {
            // The test precedes the multiply, so the value stays below 10^10 and cannot overflow;
            // further digits are consumed without effect.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (expNegative) exponent = -exponent;
    }

    // Rebuilt in one form because from_chars takes neither a D exponent nor a leading plus: ".5D2"
    // becomes "0.5e2", which is 50.
    const std::string literal =
        (intDigits.empty() ? "0" : intDigits) + "." + fracDigits + "e" + std::to_string(exponent);
    double magnitude = 0.0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), magnitude);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the place of the leading non-zero digit decides.
        const std::size_t lead = intDigits.find_first_not_of('0');
        // The power of ten of the first non-zero digit: 1 for "12", -3 for "0.005". For "12e400"
        // the sum with the exponent is 401, hence infinity.
        const long long place = lead != std::string::npos
                                    ? static_cast<long long>(intDigits.size() - lead) - 1
                                    : -static_cast<long long>(fracDigits.find_first_not_of('0')) - 1;
        magnitude = place + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        magnitude = 0.0;
    }
    return negative ? -magnitude : magnitude;
}

// Only an exact half looks at parity: 2.5 has the even lower neighbour 2 and stays there, 3.5 goes
// up to 4.
std::int16_t roundHalfEven(double v) {
    const double lower = std::floor(v);
    const double fraction = v - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> acceptAnswer(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const double v = readNumber(text);
    // Tested before rounding, so 10.4 is refused although it would round to 10. The negated form
    // would refuse a NaN too.
    if (!(v >= 0.0 && v <= 10.0)) return std::nullopt;
    return roundHalfEven(v);
}

}  // namespace numora
