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

// The start of a window of `size` moved in from wherever `start` puts it to lie within the area's
// span; one larger than the area starts at the area's start, so that its title bar stays on it.
int32_t Within(int64_t start, int32_t size, int32_t areaStart, int32_t areaEnd) {
  const int64_t last = std::max<int64_t>(areaStart, int64_t{areaEnd} - size);
  return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, last));
}

// Across the ruler: past its far side where the window fits there, else before its near side,
// else on the side with more room, kept on the monitor even if it must then cover a part of the
// ruler.
int32_t BesideStart(int32_t rulerStart, int32_t rulerEnd, int32_t size, int32_t areaStart,
                    int32_t areaEnd) {
  const int64_t after = int64_t{rulerEnd} + kBesideGap;
  const int64_t before = int64_t{rulerStart} - kBesideGap - size;
  int64_t start = after;
  if (after + size > areaEnd) {
    const bool roomBefore = before >= areaStart;
    const bool moreBefore = int64_t{rulerStart} - kBesideGap - areaStart > areaEnd - after;
    if (roomBefore || moreBefore) start = before;
  }
  return Within(start, size, areaStart, areaEnd);
}

}  // namespace

Point BesideRuler(const Rect& ruler, bool horizontal, Size size, const Rect& workArea) {
  if (horizontal) {
    return {Within(ruler.left, size.width, workArea.left, workArea.right),
            BesideStart(ruler.top, ruler.bottom, size.height, workArea.top, workArea.bottom)};
  }
  return {BesideStart(ruler.left, ruler.right, size.width, workArea.left, workArea.right),
          Within(ruler.top, size.height, workArea.top, workArea.bottom)};
}

Point CentredIn(const Rect& area, Size size) {
  return {CentredStart(area.left, area.right, size.width),
          CentredStart(area.top, area.bottom, size.height)};
}

}  // namespace core
