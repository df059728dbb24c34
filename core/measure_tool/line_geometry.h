#pragma once
// The arithmetic of the measure tool's line and angle modes: a line from A to B, its 15° steps
// with Shift held, and a protractor of two arms from one vertex. Points are device pixels on
// the picture, y down as on the screen.
//
// Which angle: the one of the lengths the label gives. In Pixels (and wherever the unit's size
// on the monitor is unknown) that is the angle on the screen's pixel grid; in every other unit
// it is the physical angle, each axis measured by its own pixels per unit, so that a line that
// stands at 45° on a monitor whose pixels are not square reads 45.0° there, as a protractor held
// to the glass would. With square pixels both are the same. The 15° steps and the protractor
// follow the same rule, so that a line drawn with Shift reads a whole step.
//
// Angles are written with one decimal. A line's is counter-clockwise from the horizontal as seen
// on the screen (B up and right of A: between 0 and 90), in [0, 360); tenths are rounded halves
// up, and what would round to 360.0 is 0.0.

#include <cstdint>
#include <string>

#include "core/base/geometry.h"
#include "core/measure_tool/span_label.h"

namespace core {

struct LineMeasure {
  int64_t dx = 0;           // |B.x - A.x|, device pixels
  int64_t dy = 0;           // |B.y - A.y|
  double pixelLength = 0;   // hypot(dx, dy)
  double unitLength = 0;    // hypot(dx / pixelsPerUnitX, dy / pixelsPerUnitY); in Pixels (or a
                            // unit of unknown size) the pixel length
  double angleDegrees = 0;  // [0, 360), to a tenth; 0 where A == B
  friend bool operator==(const LineMeasure&, const LineMeasure&) = default;
};

LineMeasure MeasureLine(Point a, Point b, const SpanScale& scale);

// The line's label: its length in the unit to about a pixel (as SpanLabel writes a span), its
// parts across and down in pixels, and its angle:
//   "12.04 cm · 286 × 354 px · 51.1°" (96 pixels per inch)
// In Pixels (or a unit of unknown size) the length has one decimal, and "px" is written once,
// after it: "455.1 px · 286 × 354 · 51.1°".
std::string LineLabel(const LineMeasure& line, const SpanScale& scale);

// Degrees to one decimal in [0, 360): halves up; anything that rounds to 360.0 (or is negative)
// comes round to [0, 360).
double DegreesToTenths(double degrees);

// Shift while drawing a line holds its angle to multiples of this.
inline constexpr int32_t kAngleStep = 15;

// The multiple of kAngleStep nearest to `degrees`, in [0, 360). An angle exactly between two
// goes to the larger (7.5 -> 15); 352.5 and over come round to 0.
int32_t NearestAngleStep(double degrees);

struct SteppedEnd {
  Point end;                // B
  int32_t stepDegrees = 0;  // the step it stands at, for a label that says it exactly
  friend bool operator==(const SteppedEnd&, const SteppedEnd&) = default;
};
// Where B goes with Shift held, A fixed and the pointer at `pointer`: on the ray from A at the
// step nearest the pointer's angle, as far from A as the pointer (angle and distance measured
// as the line is), to the nearest whole pixel (halves away from A, so that mirrored pointers
// give mirrored ends). A short line's whole-pixel end may read a little off its step (10 pixels
// at 15° end at (10, -3): 16.7°); `stepDegrees` is the step itself. The pointer on A: A, step 0.
SteppedEnd StepLineEnd(Point a, Point pointer, const SpanScale& scale);

// Where an arm's end goes with Shift held: on the ray from `vertex` whose angle from the arm to
// `other` is the step nearest the pointer's, as far from the vertex as the pointer (measured as
// a line is). `stepDegrees` is that step, counter-clockwise from the other arm, in [0, 360).
// The pointer on the vertex, or the other arm of no length: as StepLineEnd from the vertex.
SteppedEnd StepArmEnd(Point vertex, Point pointer, Point other, const SpanScale& scale);

// The angle between two arms from `vertex`, to `arm1` and to `arm2`, in [0, 180] to a tenth,
// with what it leaves of a straight line (180 - angle) and of a full turn (360 - angle), both
// from the rounded angle so that the three add up as written. An arm of no length (its point
// on the vertex) makes the angle 0 (180.0 and 360.0 beside it).
struct ProtractorAngles {
  double angle = 0;
  double supplement = 180;
  double reflex = 360;
  friend bool operator==(const ProtractorAngles&, const ProtractorAngles&) = default;
};
ProtractorAngles MeasureProtractor(Point vertex, Point arm1, Point arm2, const SpanScale& scale);
// The protractor's angles where its arms stand a whole step apart: `stepDegrees` counter-
// clockwise from one arm to the other.
ProtractorAngles ProtractorOfStep(int32_t stepDegrees);

// The protractor's label: the angle large ("51.1°"), the other two small under it
// ("128.9° · 308.9°").
struct ProtractorLabel {
  std::string angle;
  std::string others;
  friend bool operator==(const ProtractorLabel&, const ProtractorLabel&) = default;
};
ProtractorLabel ProtractorLabelOf(const ProtractorAngles& angles);

}  // namespace core
