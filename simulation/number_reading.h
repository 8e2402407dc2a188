// How an answer typed into an input box becomes a starting coordinate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

// text (UTF-8) without its blanks, tabs, line feeds and ideographic spaces,
// and with full-width forms (U+FF01 to U+FF5E: "５", "，", "．") folded to
// their ASCII twins. Other bytes pass unchanged.
std::string foldFullWidth(std::string_view text);

// The value of an answer (UTF-8). Blanks, tabs and line feeds are dropped
// wherever they stand; full-width forms (such as "５" or "．") read as their
// ASCII twins. Then: an optional sign, digits with at most one period, an
// optional exponent (E or D, either case, optional sign, digits); or "&H" and
// hexadecimal digits, "&O" and octal digits. Reading stops at the first
// character that does not fit; no number at the start gives 0. The period is
// the only decimal separator, whatever the locale. A number beyond the range
// of a double gives ±infinity, one too small gives 0; never NaN, never throws.
double readNumber(std::string_view text);

// v rounded to the nearest integer, a half going to the even neighbour.
// Takes v in 0..10.
std::int16_t roundHalfEven(double v);

// The coordinate an answer stores, or nothing when the answer is refused:
// the empty text, or a value below 0 or above 10.
std::optional<std::int16_t> acceptAnswer(std::string_view text);

}  // namespace numora
