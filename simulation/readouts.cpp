/*
 * Builds label wording from the numbers an operation carries: labelText picks the layout by label,
 * and numberText formats each number within it.
 */
#include "simulation/readouts.h"

namespace numora {

// std::to_string already writes the minus sign, so only the other values need the blank: 6 gives "
// 6", -6 gives "-6".
std::string numberText(std::int64_t n) {
    std::string digits = std::to_string(n);
    return n < 0 ? digits : " " + digits;
}

std::string dogReadout(std::int32_t x, std::int32_t y) { return "犬: x=" + numberText(x) + "  y=" + numberText(y); }

std::string momoReadout(std::int32_t x, std::int32_t y) {
    return "桃太郎: x=" + numberText(x) + "  y=" + numberText(y);
}

std::string countReadout(std::int32_t meetCount) { return "ヌモラ回数＝" + numberText(meetCount); }

std::string elapsedReadout(std::int32_t wholeSeconds) { return numberText(wholeSeconds) + " / 180 秒"; }

std::string labelText(const Operation& op) {
    const auto* set = std::get_if<SetText>(&op);
    // A ClearText leaves here too, its empty result being the label's new text.
    if (set == nullptr) return {};
    switch (set->label) {
    case Control::Label1: return dogReadout(set->a, set->b);
    case Control::Label2: return momoReadout(set->a, set->b);
    case Control::Label3: return countReadout(set->a);
    case Control::Label4: return elapsedReadout(set->a);
    default: return {};
    }
}

}  // namespace numora
