#include "core/measure_tool/edge_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace core {
namespace {

// The first index from `from` in steps of `step` (each `stride` apart in `line`) whose pixel is
// an edge against `start`; `end` (one step past the last) when none is.
int32_t RunTo(const Rgb* line, intptr_t stride, int32_t from, int32_t step, int32_t end,
              int32_t tolerance) {
  const Rgb start = line[from * stride];
  int32_t i = from + step;
  for (; i != end; i += step) {
    const Rgb pixel = line[i * stride];
    if (pixel != start && IsEdge(pixel, start, tolerance)) break;
  }
  return i;
}

// How many of `count` pixels along a side, from `first` on, differ by more than the tolerance
// from their neighbours across the boundary before them: `across` steps from a pixel to that
// neighbour, `along` from one pixel of the side to the next.
int32_t BoundaryStrength(const Rgb* first, intptr_t across, intptr_t along, int32_t count,
                         int32_t tolerance) {
  int32_t strength = 0;
  for (int32_t i = 0; i < count; ++i, first += along) {
    if (IsEdge(*(first - across), *first, tolerance)) ++strength;
  }
  return strength;
}

struct SideLine {
  int32_t at;        // the boundary: before this column (or row)
  int32_t outward;   // -1 for the left and top sides, +1 for the right and bottom ones
  int32_t limit;     // the picture's width or height
  int32_t from, to;  // the side's extent along it, as dragged
  bool vertical;     // a left or right side
};

// Where a side goes: the strongest boundary within reach, as SnapBounds tells.
int32_t SnapSide(const PictureView& picture, const SideLine& side, int32_t tolerance) {
  const intptr_t across = side.vertical ? 1 : picture.stride;
  const intptr_t along = side.vertical ? picture.stride : 1;
  const int32_t count = side.to - side.from;
  int32_t best = side.at, bestStrength = 0;
  // Nearest first and, at each distance, the outer one first: a later one must be stronger.
  for (int32_t d = 0; d <= kBoundsSnapReach; ++d) {
    for (const int32_t sign : {side.outward, -side.outward}) {
      const int32_t b = side.at + sign * d;
      if (b < 1 || b >= side.limit || (d == 0 && sign != side.outward)) continue;
      const Rgb* first = side.vertical ? picture.Row(side.from) + b : picture.Row(b) + side.from;
      const int32_t strength = BoundaryStrength(first, across, along, count, tolerance);
      if (strength > bestStrength) best = b, bestStrength = strength;
    }
  }
  return best;
}

}  // namespace

Rect FindSpan(const PictureView& picture, Point from, int32_t tolerance) {
  if (picture.Empty() || !picture.Contains(from)) return {};
  const Rgb* row = picture.Row(from.y);
  const Rgb* column = picture.pixels + from.x;
  const intptr_t stride = picture.stride;
  return {RunTo(row, 1, from.x, -1, -1, tolerance) + 1,
          RunTo(column, stride, from.y, -1, -1, tolerance) + 1,
          RunTo(row, 1, from.x, 1, picture.width, tolerance),
          RunTo(column, stride, from.y, 1, picture.height, tolerance)};
}

Rect DraggedRect(Point start, Point end) {
  return {std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x) + 1,
          std::max(start.y, end.y) + 1};
}

Rect SnapBounds(const PictureView& picture, const Rect& dragged, int32_t tolerance) {
  const Rect r = Intersect(dragged, picture.Bounds());
  if (picture.Empty() || r.IsEmpty()) return r;
  const Rect snapped{
      SnapSide(picture, {r.left, -1, picture.width, r.top, r.bottom, true}, tolerance),
      SnapSide(picture, {r.top, -1, picture.height, r.left, r.right, false}, tolerance),
      SnapSide(picture, {r.right, 1, picture.width, r.top, r.bottom, true}, tolerance),
      SnapSide(picture, {r.bottom, 1, picture.height, r.left, r.right, false}, tolerance)};
  // Sides that met or crossed (a rectangle narrower than the reach) keep where they were let go.
  Rect result = r;
  if (snapped.left < snapped.right) result.left = snapped.left, result.right = snapped.right;
  if (snapped.top < snapped.bottom) result.top = snapped.top, result.bottom = snapped.bottom;
  return result;
}

Point SnapLineEnd(const PictureView& picture, Point from, Point end, int32_t tolerance) {
  if (picture.Empty() || from == end) return end;
  const double dx = static_cast<double>(end.x) - from.x;
  const double dy = static_cast<double>(end.y) - from.y;
  const double length = std::hypot(dx, dy);
  const auto sample = [&](int32_t t) {
    return Point{static_cast<int32_t>(std::lround(end.x + t * dx / length)),
                 static_cast<int32_t>(std::lround(end.y + t * dy / length))};
  };
  // Between two pixels side by side the boundary is the corner of the later one on each axis.
  const auto boundary = [](Point p, Point q) {
    return Point{std::max(p.x, q.x), std::max(p.y, q.y)};
  };
  std::optional<Point> best;
  double bestDistance = 0;
  Point previous = sample(-kLineSnapReach - 1);
  for (int32_t t = -kLineSnapReach; t <= kLineSnapReach + 1; ++t) {
    const Point next = sample(t);
    if (picture.Contains(previous) && picture.Contains(next) && next != previous &&
        IsEdge(picture.At(previous.x, previous.y), picture.At(next.x, next.y), tolerance)) {
      const Point b = boundary(previous, next);
      const double distance = std::hypot(b.x - end.x, b.y - end.y);
      // Walking outward, a later boundary as near is the further from `from`.
      if (distance <= kLineSnapReach && (!best || distance <= bestDistance)) {
        best = b;
        bestDistance = distance;
      }
    }
    previous = next;
  }
  return best.value_or(end);
}

}  // namespace core
