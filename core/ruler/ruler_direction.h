#pragma once
#include <cstdint>

namespace core {

// The ruler's orientation as stored: one byte. Only 0 and 1 are named; any other byte can come
// from a hand-edited settings file. Such a byte is read by one rule, here:
// - whatever needs an axis (the layout, the readout, the paint, the grip, the pointer's place
//   along the ruler) lies vertically for every byte but 0;
// - whatever depends on which of the two orientations the user set (Shift with the arrows, the
//   live length kept at a flip or a close) acts only for a named byte, and does nothing for
//   another;
// - a flip turns every byte but 1 to vertical.
using TRulerDirection = uint8_t;
constexpr TRulerDirection rdHorizontal = 0;
constexpr TRulerDirection rdVertical = 1;

constexpr bool LiesHorizontally(TRulerDirection direction) {
  return direction == rdHorizontal;
}
constexpr bool IsNamedDirection(TRulerDirection direction) {
  return direction == rdHorizontal || direction == rdVertical;
}
constexpr TRulerDirection Turned(TRulerDirection direction) {
  return direction == rdVertical ? rdHorizontal : rdVertical;
}
// The coordinate that runs along the ruler.
constexpr int32_t AlongRuler(TRulerDirection direction, int32_t x, int32_t y) {
  return LiesHorizontally(direction) ? x : y;
}

}  // namespace core
