#pragma once
// What the measure tool reads of the pointer beside its place: the modifiers held with it, and
// how far it goes before a press is a drag. Shared by the tool and the figures it draws.

#include <cstdint>
#include <cstdlib>

#include "core/base/geometry.h"

namespace core {

// The modifiers held with a pointer move or a mouse button.
struct PointerModifiers {
  bool shift = false;
  bool alt = false;
  friend bool operator==(const PointerModifiers&, const PointerModifiers&) = default;
};

// How far the pointer moves, on either axis, before a press is a drag (and before a rectangle
// let go gives way to the beams again): a hand's tremble is still a click.
inline constexpr int32_t kDragStart = 4;

inline bool FarFrom(Point a, Point b) {
  return std::abs(a.x - b.x) >= kDragStart || std::abs(a.y - b.y) >= kDragStart;
}

}  // namespace core
