/*
 * Measures lines and angles between points of the picture, words their labels, and places points
 * on angle steps. Measuring and stepping first turn points into vectors in the ruler's units with
 * y upward, so that angles stay true where the two axes have different scales. Stepping then
 * scales the result back to pixels and turns y down again. LineLabel must get the same scale as
 * the MeasureLine call before it, as the scale decides which of the two lengths is shown.
 */
#include "core/measure_tool/line_geometry.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "core/measure/graduation.h"

namespace core {
namespace {

constexpr std::string_view kTimes = " \xC3\x97 ";     // " × "
constexpr std::string_view kBetween = " \xC2\xB7 ";   // " · "
constexpr std::string_view kDegreeSign = "\xC2\xB0";  // "°"
constexpr int32_t kTenthsPerTurn = 3600;
// StepDirection needs this to be a multiple of four and kQuarterSteps to hold one quarter of it:
// at 15° that is 24 steps, six to a quarter.
constexpr int32_t kStepsPerTurn = 360 / kAngleStep;

bool MeasuresInPixels(const SpanScale& scale) {
  // One unusable axis puts both in pixels, so the axes never mix units. Negated comparisons catch
  // NaN too. A percent scale of 0, from a ruler of no length, ends here.
  return scale.unit == Unit::kPixels || !(scale.pixelsPerUnitX > 0) || !(scale.pixelsPerUnitY > 0);
}

// Device pixels per unit on each axis as the line is measured: 1 and 1 in pixels.
struct AxisScale {
  double x = 1;
  double y = 1;
};

AxisScale AxesOf(const SpanScale& scale) {
  if (MeasuresInPixels(scale)) return {};
  return {scale.pixelsPerUnitX, scale.pixelsPerUnitY};
}

// An offset on the screen in the units the line is measured in, y turned up.
struct Vector {
  double x = 0;
  double y = 0;
};

Vector InUnits(Point from, Point to, AxisScale axes) {
  // Widened before subtracting, so that points far apart cannot overflow int32_t.
  return {(static_cast<double>(to.x) - from.x) / axes.x,
          (static_cast<double>(from.y) - to.y) / axes.y};
}

double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

std::string DegreesText(double degrees) {
  return Fixed(degrees, 1) + std::string(kDegreeSign);
}

// Cosine and sine of each step in the first quarter turn, the exact ones written as such, so
// that the other quarters, made from them by symmetry, are exact mirrors.
struct CosSin {
  double cos;
  double sin;
};
constexpr double kCos15 = 0.96592582628906829;  // (sqrt(6) + sqrt(2)) / 4
constexpr double kSin15 = 0.25881904510252076;  // (sqrt(6) - sqrt(2)) / 4
constexpr double kCos30 = std::numbers::sqrt3 / 2;
constexpr double kCos45 = std::numbers::sqrt2 / 2;
constexpr CosSin kQuarterSteps[] = {
    {1, 0}, {kCos15, kSin15}, {kCos30, 0.5}, {kCos45, kCos45}, {0.5, kCos30}, {kSin15, kCos15},
};

// `step` must lie from 0 to kStepsPerTurn - 1, as NearestAngleStep ensures; a negative one would
// index before the table. Step 8, 120°, is entry 2 of quarter 1: (cos 30°, 0.5) turns into (-0.5,
// cos 30°).
CosSin StepDirection(int32_t step) {
  const int32_t perQuarter = kStepsPerTurn / 4;
  const CosSin d = kQuarterSteps[step % perQuarter];
  switch (step / perQuarter) {
    case 1:
      return {-d.sin, d.cos};
    case 2:
      return {-d.cos, -d.sin};
    case 3:
      return {d.sin, -d.cos};
    default:
      return d;
  }
}

}  // namespace

double DegreesToTenths(double degrees) {
  const double turned = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its argument, so -30 becomes 330 here.
  const double positive = turned < 0 ? turned + 360 : turned;
  // The remainder is taken after rounding: 359.96 rounds to 3600 tenths and wraps to 0, so 360.0
  // is never returned.
  const auto tenths = static_cast<int32_t>(std::floor(positive * 10 + 0.5)) % kTenthsPerTurn;
  return tenths / 10.0;
}

LineMeasure MeasureLine(Point a, Point b, const SpanScale& scale) {
  LineMeasure line;
  line.dx = std::abs(static_cast<int64_t>(b.x) - a.x);
  line.dy = std::abs(static_cast<int64_t>(b.y) - a.y);
  line.pixelLength = std::hypot(static_cast<double>(line.dx), static_cast<double>(line.dy));
  const Vector v = InUnits(a, b, AxesOf(scale));
  // Taken from the scaled vector, since with unequal axes no single factor turns pixelLength into
  // units.
  line.unitLength = std::hypot(v.x, v.y);
  // In pixels, a line from (0, 0) to (30, -40) has length 50 and angle 53.1, as up on the screen
  // counts as positive.
  line.angleDegrees = a == b ? 0 : DegreesToTenths(Degrees(std::atan2(v.y, v.x)));
  return line;
}

std::string LineLabel(const LineMeasure& line, const SpanScale& scale) {
  const std::string parts = std::to_string(line.dx) + std::string(kTimes) + std::to_string(line.dy);
  const std::string angle = std::string(kBetween) + DegreesText(line.angleDegrees);
  if (MeasuresInPixels(scale)) {
    return Fixed(line.pixelLength, 1) + " px" + std::string(kBetween) + parts + angle;
  }
  // The parts stay in device pixels whatever the unit, hence a "px" of their own.
  return UnitNumber(scale.unit, line.unitLength, DistancePrecision::kPixel) + " " +
         std::string(UnitToken(scale.unit)) + std::string(kBetween) + parts + " px" + angle;
}

int32_t NearestAngleStep(double degrees) {
  const double turned = std::fmod(degrees, 360.0);
  const double positive = turned < 0 ? turned + 360 : turned;
  // Halves go up to the next step: 7.5 gives 15, and 352.5 gives step 24, which wraps to 0.
  const auto step = static_cast<int32_t>(std::floor(positive / kAngleStep + 0.5)) % kStepsPerTurn;
  return step * kAngleStep;
}

SteppedEnd StepLineEnd(Point a, Point pointer, const SpanScale& scale) {
  if (pointer == a) return {a, 0};
  const AxisScale axes = AxesOf(scale);
  const Vector v = InUnits(a, pointer, axes);
  const int32_t stepDegrees = NearestAngleStep(Degrees(std::atan2(v.y, v.x)));
  // From (0, 0) with the pointer at (100, -30) in pixels, 16.7° goes to 15° and the distance stays
  // 104.4, so the end lands on (101, -27).
  const CosSin d = StepDirection(stepDegrees / kAngleStep);
  const double distance = std::hypot(v.x, v.y);
  // std::lround rounds halves away from zero: away from A on either side of it.
  const auto x = std::lround(distance * d.cos * axes.x);
  const auto y = std::lround(distance * d.sin * axes.y);
  return {{static_cast<int32_t>(a.x + x), static_cast<int32_t>(a.y - y)}, stepDegrees};
}

SteppedEnd StepArmEnd(Point vertex, Point pointer, Point other, const SpanScale& scale) {
  // Without two arms that have a direction there is no angle between them, so the step is taken
  // from the horizontal.
  if (pointer == vertex || other == vertex) return StepLineEnd(vertex, pointer, scale);
  const AxisScale axes = AxesOf(scale);
  const Vector v = InUnits(vertex, pointer, axes);
  const Vector o = InUnits(vertex, other, axes);
  const double otherDegrees = Degrees(std::atan2(o.y, o.x));
  // Counted counterclockwise from the other arm, so the step can exceed 180; ProtractorOfStep
  // folds it back.
  const int32_t stepDegrees = NearestAngleStep(Degrees(std::atan2(v.y, v.x)) - otherDegrees);
  // The other arm can stand at any angle, so the sum need not be a step of StepDirection's table.
  // With that arm at 20° and the pointer at 62°, the difference 42 goes to 45 and the arm to 65°.
  const double radians = (otherDegrees + stepDegrees) * std::numbers::pi / 180;
  const double distance = std::hypot(v.x, v.y);
  const auto x = std::lround(distance * std::cos(radians) * axes.x);
  const auto y = std::lround(distance * std::sin(radians) * axes.y);
  return {{static_cast<int32_t>(vertex.x + x), static_cast<int32_t>(vertex.y - y)}, stepDegrees};
}

ProtractorAngles ProtractorOfStep(int32_t stepDegrees) {
  // The remainder of a negative number is negative, hence the added turn: -30 becomes 330, which
  // folds to an angle of 30.
  const int32_t turned = ((stepDegrees % 360) + 360) % 360;
  const int32_t angle = turned <= 180 ? turned : 360 - turned;
  return {static_cast<double>(angle), 180.0 - angle, 360.0 - angle};
}

ProtractorAngles MeasureProtractor(Point vertex, Point arm1, Point arm2, const SpanScale& scale) {
  if (arm1 == vertex || arm2 == vertex) return {};
  const AxisScale axes = AxesOf(scale);
  const Vector u = InUnits(vertex, arm1, axes);
  const Vector v = InUnits(vertex, arm2, axes);
  // atan2 of the cross and dot products keeps its precision at 0 and 180, where acos loses it.
  const double cross = u.x * v.y - u.y * v.x;
  // Dropping the cross product's sign below makes the angle the same whichever arm comes first,
  // from 0 to 180.
  const double dot = u.x * v.x + u.y * v.y;
  const auto tenths =
      static_cast<int32_t>(std::floor(Degrees(std::atan2(std::abs(cross), dot)) * 10 + 0.5));
  // All three come from the same rounded tenths, so the shown numbers add up: 53.13° gives 53.1,
  // 126.9 and 306.9.
  return {tenths / 10.0, (1800 - tenths) / 10.0, (3600 - tenths) / 10.0};
}

ProtractorLabel ProtractorLabelOf(const ProtractorAngles& angles) {
  return {DegreesText(angles.angle),
          DegreesText(angles.supplement) + std::string(kBetween) + DegreesText(angles.reflex)};
}

}  // namespace core
