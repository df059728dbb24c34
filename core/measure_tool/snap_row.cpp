/*
 * Collects the colour edges of a pixel row once, on construction, in ascending order, so that each
 * later pointer position needs only a binary search.
 */
#include "core/measure_tool/snap_row.h"

#include <algorithm>

#include "core/measure_tool/picture.h"

namespace core {

SnapRow::SnapRow(std::span<const Rgb> row, int32_t tolerance) {
  const auto size = static_cast<int32_t>(row.size());
  for (int32_t i = 1; i < size; ++i) {
    if (row[i] != row[i - 1] && IsEdge(row[i], row[i - 1], tolerance)) edges_.push_back(i);
  }
}

std::optional<int32_t> SnapRow::Snap(int32_t pointer) const {
  // The first edge at or past the pointer, and the last before it.
  const auto after = std::lower_bound(edges_.begin(), edges_.end(), pointer);
  std::optional<int32_t> nearest;
  // One past the reach, so the strict comparisons still accept an edge exactly kMarkSnapReach
  // away. With edges at 97 and 103 and the pointer at 100, 97 stays.
  int32_t distance = kMarkSnapReach + 1;
  if (after != edges_.begin() && pointer - *(after - 1) < distance) {
    nearest = *(after - 1);
    distance = pointer - *nearest;
  }
  if (after != edges_.end() && *after - pointer < distance) nearest = *after;
  return nearest;
}

}  // namespace core
