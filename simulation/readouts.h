// The texts of the four read-out labels, in UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "simulation/operations.h"

namespace numora {

// Decimal digits of n, after one blank when n >= 0 or a minus sign when n < 0.
std::string numberText(std::int64_t n);

// "犬: x= 6  y= 4" and "桃太郎: x= 4  y= 4".
std::string dogReadout(std::int32_t x, std::int32_t y);
std::string momoReadout(std::int32_t x, std::int32_t y);

// "ヌモラ回数＝ 3".
std::string countReadout(std::int32_t meetCount);

// " 12 / 180 秒": whole seconds, already rounded down by the caller.
std::string elapsedReadout(std::int32_t wholeSeconds);

// The text a SetText or ClearText operation puts on its label; empty for any
// other operation.
std::string labelText(const Operation& op);

}  // namespace numora
