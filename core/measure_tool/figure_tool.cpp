#include "core/measure_tool/figure_tool.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/measure_tool/edge_finder.h"
#include "core/measure_tool/line_geometry.h"

namespace core {

void FigureTool::Reset(MeasureMode mode, const PictureView& picture, const SpanScale& scale) {
  mode_ = mode;
  picture_ = picture;
  scale_ = scale;
  points_.clear();
  placed_ = 0;
  held_.reset();
  step_.reset();
  lastTouched_ = 0;
  startedHere_ = false;
}

std::optional<size_t> FigureTool::HeldAt(Point at) const {
  if (!Finished()) return std::nullopt;
  // The last placed first: it lies over the others where they meet.
  for (size_t i = points_.size(); i-- > 0;) {
    const Point p = points_[i];
    if (std::abs(p.x - at.x) <= kPointHoldReach && std::abs(p.y - at.y) <= kPointHoldReach) {
      return i;
    }
  }
  return std::nullopt;
}

Point FigureTool::Inside(Point p) const {
  return {std::clamp(p.x, 0, picture_.width), std::clamp(p.y, 0, picture_.height)};
}

Point FigureTool::Place(size_t i, Point at, bool shift) {
  step_.reset();
  if (!shift || points_.size() < 2) return at;
  SteppedEnd stepped;
  if (mode_ == MeasureMode::kLine) {
    stepped = StepLineEnd(points_[1 - i], at, scale_);
  } else if (i == 0) {
    return at;  // the vertex has no step of its own
  } else if (points_.size() == 3) {
    stepped = StepArmEnd(points_[0], at, points_[3 - i], scale_);
  } else {
    stepped = StepLineEnd(points_[0], at, scale_);  // the first arm, from the horizontal
  }
  step_ = stepped.stepDegrees;
  return Inside(stepped.end);
}

void FigureTool::Snap(size_t i) {
  // Along the line it ends: a line's other end, an arm's vertex, the vertex's first arm.
  const size_t from = mode_ == MeasureMode::kLine ? 1 - i : (i == 0 ? 1 : 0);
  if (from >= points_.size()) return;
  points_[i] = SnapLineEnd(picture_, points_[from], points_[i], tolerance_);
}

void FigureTool::Pressed(Point at) {
  pressedAt_ = at;
  startedHere_ = false;
  if (held_ = HeldAt(at); held_) {
    lastTouched_ = *held_;
    return;
  }
  if (placed_ == 0 || Finished()) {
    points_ = {at, at};
    placed_ = 1;
    step_.reset();
    startedHere_ = true;
  }
}

void FigureTool::Moved(Point at, PointerModifiers modifiers) {
  if (held_) {
    points_[*held_] = Place(*held_, at, modifiers.shift);
  } else if (placed_ > 0 && !Finished()) {
    points_.back() = Place(points_.size() - 1, at, modifiers.shift);
  }
}

void FigureTool::Released(Point at, PointerModifiers modifiers) {
  if (held_) {
    const size_t i = *std::exchange(held_, std::nullopt);
    points_[i] = Place(i, at, modifiers.shift);
    if (!modifiers.alt) Snap(i);
    lastTouched_ = i;
    return;
  }
  if (placed_ == 0 || Finished()) return;
  // A press and let go in one place: that place is the first point, the next one to come.
  if (startedHere_ && !FarFrom(at, pressedAt_)) {
    points_.back() = at;
    return;
  }
  const size_t i = points_.size() - 1;
  points_[i] = Place(i, at, modifiers.shift);
  if (points_[i] == points_[i - 1]) return;  // no length yet: wait for a point elsewhere
  ++placed_;
  lastTouched_ = i;
  if (!modifiers.alt) {
    // A line's first end snaps once its direction is known; the vertex, once the first arm's.
    if (i == 1) Snap(0);
    Snap(i);
  }
  if (!Finished()) points_.push_back(points_[i]);
}

bool FigureTool::Nudge(int32_t dx, int32_t dy) {
  if (!Finished() || held_) return false;
  Point& p = points_[lastTouched_];
  p = Inside({p.x + dx, p.y + dy});
  step_.reset();
  return true;
}

}  // namespace core
