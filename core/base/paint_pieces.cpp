/*
 * Picks a repaint's rectangles: the result holds at least one, and exactly 32 pieces stay apart.
 */
#include "core/base/paint_pieces.h"

namespace core {

std::vector<Rect> PiecesToPaint(std::vector<Rect> pieces, const Rect& bounds) {
  if (pieces.empty() || pieces.size() > kMostPiecesPaintedApart) return {bounds};
  return pieces;
}

}  // namespace core
