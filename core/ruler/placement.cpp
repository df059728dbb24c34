#include "core/ruler/placement.h"

#include <algorithm>

namespace core {
namespace {

// Widened so that no rectangle or size can overflow before the halving.
int32_t CentredStart(int32_t start, int32_t end, int32_t size) {
  const int64_t available = int64_t{end} - start;
  const int64_t centred = start + available / 2 - size / 2;
  return static_cast<int32_t>(std::max<int64_t>(centred, start));
}

}  // namespace

Point CentredIn(const Rect& area, Size size) {
  return {CentredStart(area.left, area.right, size.width),
          CentredStart(area.top, area.bottom, size.height)};
}

}  // namespace core
