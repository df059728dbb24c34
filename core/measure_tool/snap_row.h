#pragma once
// Marks that snap to what lies under the ruler: the row of screen pixels just beyond the
// ruler's tick edge (below a horizontal ruler, right of a vertical one), read when the ruler
// comes to rest, and the edges in it.
//
// Positions are the ruler's: position p is the boundary before the row's pixel p, as a mark at
// p stands before that pixel. An edge is a boundary between two neighbouring pixels that differ
// by more than the tolerance (IsEdge): a box whose pixels are 100 to 339 has edges at 100 and
// 340, 240 apart, as the measure tool's span of it; a one-pixel line at 100 has edges at 100 and
// 101. The row's two ends are no edges.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/base/pixel_image.h"

namespace core {

// How far from the pointer a mark or the pointer marker looks for an edge to jump to.
inline constexpr int32_t kMarkSnapReach = 6;

class SnapRow {
 public:
  SnapRow() = default;
  // The edges in `row` (pixels as core/measure_tool/picture.h has them) at `tolerance`.
  SnapRow(std::span<const Rgb> row, int32_t tolerance);

  // The edge nearest `pointer` within kMarkSnapReach of it; of two as near, the one before it.
  // Nothing where no edge is that near.
  std::optional<int32_t> Snap(int32_t pointer) const;
  const std::vector<int32_t>& Edges() const { return edges_; }

 private:
  std::vector<int32_t> edges_;  // ascending
};

}  // namespace core
