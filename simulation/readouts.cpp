#include "readouts.h"

namespace numora {

std::string numberText(std::int64_t n) {
    std::string digits = std::to_string(n);
    return n < 0 ? digits : " " + digits;
}

std::string dogReadout(std::int32_t x, std::int32_t y) {
    return "犬: x=" + numberText(x) + "  y=" + numberText(y);
}

std::string momoReadout(std::int32_t x, std::int32_t y) {
    return "桃太郎: x=" + numberText(x) + "  y=" + numberText(y);
}

std::string countReadout(std::int32_t meetCount) { return "ヌモラ回数＝" + numberText(meetCount); }

std::string elapsedReadout(std::int32_t wholeSeconds) { return numberText(wholeSeconds) + " / 180 秒"; }

std::string labelText(const Operation& op) {
    if (op.kind != OpKind::SetText) return {};
    switch (op.control) {
    case Control::Label1: return dogReadout(op.a, op.b);
    case Control::Label2: return momoReadout(op.a, op.b);
    case Control::Label3: return countReadout(op.a);
    case Control::Label4: return elapsedReadout(op.a);
    default: return {};
    }
}

}  // namespace numora
