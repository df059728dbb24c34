#pragma once
// The figures of the measure tool's line and angle modes, as the pointer places them: a line of
// two points, or a protractor of three (the vertex, then a point on each arm).
//
//   press, drag, let go          the line from where it went down to where it came up (angle:
//                                the vertex and the first arm); a press and let go where it
//                                went down places the first point alone
//   click                        places the next point; the one after it follows the pointer
//   Shift while placing          the point steps by 15° (a line's end from the horizontal, an
//                                arm from the other arm)
//   let go                       the point placed snaps to an edge along its line (not with Alt)
//   press on a finished one's    drags that point again; the arrow keys move the point last
//   point                        touched
//
// Points are the picture's, naming the corner where a pixel starts (core/measure_tool/
// edge_finder.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/geometry.h"
#include "core/measure_tool/measure_mode.h"
#include "core/measure_tool/picture.h"
#include "core/measure_tool/pointer_input.h"
#include "core/measure_tool/span_label.h"

namespace core {

// How near a point of a finished figure a press takes hold of it, on either axis.
inline constexpr int32_t kPointHoldReach = 6;

class FigureTool {
 public:
  // Starts empty in `mode` (line or angle; any other draws nothing) over `picture`, measured
  // in `scale` (angles and steps), edges found with `tolerance`.
  void Reset(MeasureMode mode, const PictureView& picture, const SpanScale& scale);
  void SetTolerance(int32_t tolerance) { tolerance_ = tolerance; }

  void Pressed(Point at);
  // Shift held: 15° steps; Alt held as a point is let go: no snapping.
  void Moved(Point at, PointerModifiers modifiers);
  void Released(Point at, PointerModifiers modifiers);
  // Moves the point last touched of a finished figure; false (nothing moved) while none is.
  bool Nudge(int32_t dx, int32_t dy);

  MeasureMode Mode() const { return mode_; }
  // The points so far, the last one following the pointer until the figure is finished.
  const std::vector<Point>& Points() const { return points_; }
  bool Finished() const { return placed_ == Needed(); }
  // Where Shift placed the point last placed or moved: the step it stands at (a line's angle,
  // or the angle from one arm to the other), which the label says exactly; nothing otherwise.
  std::optional<int32_t> Step() const { return step_; }
  // Whether a press at `at` would take hold of a point of the finished figure.
  bool Holds(Point at) const { return HeldAt(at).has_value(); }

 private:
  int32_t Needed() const { return mode_ == MeasureMode::kAngle ? 3 : 2; }
  std::optional<size_t> HeldAt(Point at) const;
  // Where point `i` goes for the pointer at `at`: there, or with Shift on the nearest step.
  Point Place(size_t i, Point at, bool shift);
  // Point `i` moved along its line to an edge near it.
  void Snap(size_t i);
  Point Inside(Point p) const;

  MeasureMode mode_ = MeasureMode::kLine;
  PictureView picture_;
  SpanScale scale_;
  int32_t tolerance_ = 0;
  std::vector<Point> points_;
  int32_t placed_ = 0;  // points fixed so far; Needed() when finished
  std::optional<size_t> held_;
  std::optional<int32_t> step_;
  size_t lastTouched_ = 0;
  Point pressedAt_;
  bool startedHere_ = false;  // the press under way started the figure
};

}  // namespace core
