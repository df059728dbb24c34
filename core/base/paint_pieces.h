#pragma once
// Which rectangles a repaint paints, each on its own and clipped to it. A pointer move
// invalidates two thin strips that may lie far apart, and painting the box around both would
// repaint everything between them; but another window dragged across the ruler leaves a
// staircase of pieces, and past a few dozen one paint of their box costs less than a paint of
// each.

#include <cstddef>
#include <vector>

#include "core/base/geometry.h"

namespace core {

inline constexpr size_t kMostPiecesPaintedApart = 32;

// The region's own rectangles (`pieces`), or its bounding box `bounds` alone where there are
// none or more than kMostPiecesPaintedApart of them.
std::vector<Rect> PiecesToPaint(std::vector<Rect> pieces, const Rect& bounds);

}  // namespace core
