#include "core/ruler/monitor_choice.h"

#include <algorithm>
#include <cstdint>

namespace core {
namespace {

int64_t Overlap(const Rect& a, const Rect& b) {
  const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
  const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

// How far apart two rectangles are along one axis; 0 when they overlap on it.
int64_t Gap(int64_t loA, int64_t hiA, int64_t loB, int64_t hiB) {
  if (hiA <= loB) return loB - hiA;
  if (hiB <= loA) return loA - hiB;
  return 0;
}

// Squared distance between the nearest points of two rectangles.
int64_t DistanceSquared(const Rect& a, const Rect& b) {
  const int64_t dx = Gap(a.left, a.right, b.left, b.right);
  const int64_t dy = Gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

}  // namespace

size_t MonitorHolding(const std::vector<Rect>& monitors, const Rect& window) {
  size_t best = 0;
  int64_t bestOverlap = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const int64_t o = Overlap(monitors[i], window);
    if (o > bestOverlap) {
      best = i;
      bestOverlap = o;
    }
  }
  if (bestOverlap > 0) return best;
  // On no monitor: the nearest one. A window without area is measured as the point it is.
  int64_t bestDistance = INT64_MAX;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const int64_t d = DistanceSquared(monitors[i], window);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace core
