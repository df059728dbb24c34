#pragma once
#include <cstdint>

namespace core {
// The ruler's orientation as stored: one byte. Only 0 and 1 are named; any other byte can come
// from a hand-edited settings file, and most of the program treats it as vertical.
using TRulerDirection = uint8_t;
constexpr TRulerDirection rdHorizontal = 0;
constexpr TRulerDirection rdVertical = 1;
}  // namespace core
