// The line and angle modes' arithmetic: lengths, angles counter-clockwise from the horizontal,
// the label, the 15° steps with Shift and the protractor, in each unit and on monitors whose
// pixels are not square.
#include "core/measure_tool/line_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using core::Point;
using core::SpanScale;
using core::Unit;

constexpr double kPerCmAt96 = 96 / 2.54;
const SpanScale kPixels{Unit::kPixels, 1, 1};
// Pixels twice as tall as they are wide: 20 pixels down are as long as 40 across.
const SpanScale kTallPixelsCm{Unit::kCentimeters, 40, 20};

std::string Where(Point a, Point b) {
  std::string text = "(";
  for (const Point& p : {a, b}) {
    if (p == b) text += ")->(";
    text += std::to_string(p.x) + "," + std::to_string(p.y);
  }
  return text + ")";
}

TEST(LineGeometryTest, PartsLengthAndAngleCounterClockwiseAsSeenOnTheScreen) {
  struct Case {
    Point b;  // from (100, 100)
    int64_t dx, dy;
    double length;
    double angle;
  };
  const Case cases[] = {
      {{100, 100}, 0, 0, 0, 0},  // no line: no angle either
      {{200, 100}, 100, 0, 100, 0},
      {{200, 0}, 100, 100, 141.4214, 45},  // up and right: y is down on the screen
      {{100, 0}, 0, 100, 100, 90},
      {{0, 0}, 100, 100, 141.4214, 135},
      {{0, 100}, 100, 0, 100, 180},
      {{100, 200}, 0, 100, 100, 270},
      {{200, 200}, 100, 100, 141.4214, 315},
      {{386, -254}, 286, 354, 455.0956, 51.1},
      {{103, 99}, 3, 1, 3.1623, 18.4},
      {{93, 98}, 7, 2, 7.2801, 164.1},
      {{95, 112}, 5, 12, 13, 247.4},
      {{107, 103}, 7, 3, 7.6158, 336.8},
      // Just under the horizontal: 359.94 is 359.9, 359.97 comes round to 0.0, never 360.0.
      {{1100, 101}, 1000, 1, 1000.0005, 359.9},
      {{2100, 101}, 2000, 1, 2000.0003, 0},
  };
  for (const Case& c : cases) {
    const core::LineMeasure line = core::MeasureLine({100, 100}, c.b, kPixels);
    const std::string where = Where({100, 100}, c.b);
    EXPECT_EQ(line.dx, c.dx) << where;
    EXPECT_EQ(line.dy, c.dy) << where;
    EXPECT_NEAR(line.pixelLength, c.length, 1e-4) << where;
    EXPECT_DOUBLE_EQ(line.unitLength, line.pixelLength) << where;
    EXPECT_DOUBLE_EQ(line.angleDegrees, c.angle) << where;
  }
}

TEST(LineGeometryTest, FarApartPointsNeitherOverflowNorLoseTheirSign) {
  const core::LineMeasure line =
      core::MeasureLine({-2'000'000'000, 2'000'000'000}, {2'000'000'000, -2'000'000'000}, kPixels);
  EXPECT_EQ(line.dx, 4'000'000'000);
  EXPECT_EQ(line.dy, 4'000'000'000);
  EXPECT_DOUBLE_EQ(line.angleDegrees, 45);
  EXPECT_NEAR(line.pixelLength, 4e9 * std::sqrt(2.0), 1);
}

TEST(LineGeometryTest, EachAxisByItsOwnPixelsPerUnitAndTheAngleIsThePhysicalOne) {
  struct Case {
    SpanScale scale;
    Point b;  // from (0, 0)
    double unitLength;
    double angle;
  };
  const Case cases[] = {
      // 40 across and 20 down are 1 cm each: a true 45° line, 26.6° on the pixel grid.
      {kTallPixelsCm, {40, -20}, 1.4142, 45},
      {kTallPixelsCm, {-40, 20}, 1.4142, 225},
      {kTallPixelsCm, {0, -20}, 1, 90},
      {{Unit::kInches, 96, 48}, {96, 48}, 1.4142, 315},
      {{Unit::kPoints, 2, 1}, {2, -1}, 1.4142, 45},
      // In Pixels the grid is the measure, whatever the monitor's calibration.
      {{Unit::kPixels, 40, 20}, {40, -20}, 44.7214, 26.6},
      // A unit of unknown size is measured in pixels.
      {{Unit::kCentimeters, 0, 20}, {40, -20}, 44.7214, 26.6},
      // Square pixels: the same angle in every unit.
      {{Unit::kCentimeters, kPerCmAt96, kPerCmAt96}, {286, -354}, 12.0411, 51.1},
      {{Unit::kLogicalPixels, 1.5, 1.5}, {286, -354}, 303.3971, 51.1},
      {{Unit::kPercent, 5, 5}, {286, -354}, 91.0191, 51.1},
  };
  for (const Case& c : cases) {
    const core::LineMeasure line = core::MeasureLine({0, 0}, c.b, c.scale);
    const std::string where = std::string(core::UnitToken(c.scale.unit)) + " " + Where({0, 0}, c.b);
    EXPECT_NEAR(line.unitLength, c.unitLength, 1e-4) << where;
    EXPECT_DOUBLE_EQ(line.angleDegrees, c.angle) << where;
  }
}

TEST(LineGeometryTest, DegreesToATenthInAFullTurnHalvesUp) {
  struct Case {
    double degrees;
    double tenths;
  };
  const Case cases[] = {
      {0, 0},      {22.25, 22.3},   {22.75, 22.8},        {22.24, 22.2}, {359.94, 359.9},
      {359.96, 0}, {360, 0},        {720.25, 0.3},        {-0.04, 0},    {-0.06, 359.9},
      {-90, 270},  {-337.75, 22.3}, {179.95 + 1e-9, 180},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(core::DegreesToTenths(c.degrees), c.tenths) << c.degrees;
  }
}

TEST(LineGeometryTest, LabelGivesLengthPartsAndAngle) {
  struct Case {
    SpanScale scale;
    Point b;  // from (0, 0)
    const char* label;
  };
  const Case cases[] = {
      {kPixels, {286, -354}, "455.1 px \xC2\xB7 286 \xC3\x97 354 \xC2\xB7 51.1\xC2\xB0"},
      {kPixels, {0, 354}, "354.0 px \xC2\xB7 0 \xC3\x97 354 \xC2\xB7 270.0\xC2\xB0"},
      {kPixels, {0, 0}, "0.0 px \xC2\xB7 0 \xC3\x97 0 \xC2\xB7 0.0\xC2\xB0"},
      // To about a pixel in each unit, as the spans are written.
      {{Unit::kCentimeters, kPerCmAt96, kPerCmAt96},
       {286, -354},
       "12.04 cm \xC2\xB7 286 \xC3\x97 354 px \xC2\xB7 51.1\xC2\xB0"},
      {{Unit::kInches, 96, 96},
       {286, -354},
       "4.74 in \xC2\xB7 286 \xC3\x97 354 px \xC2\xB7 51.1\xC2\xB0"},
      {{Unit::kPoints, 96.0 / 72, 96.0 / 72},
       {286, -354},
       "341.3 pt \xC2\xB7 286 \xC3\x97 354 px \xC2\xB7 51.1\xC2\xB0"},
      {{Unit::kLogicalPixels, 1.5, 1.5},
       {286, -354},
       "303.4 lpx \xC2\xB7 286 \xC3\x97 354 px \xC2\xB7 51.1\xC2\xB0"},
      {{Unit::kLogicalPixels, 1.5, 1.5},
       {-300, 0},
       "200 lpx \xC2\xB7 300 \xC3\x97 0 px \xC2\xB7 180.0\xC2\xB0"},
      {{Unit::kPercent, 5, 5},
       {286, -354},
       "91.0 % \xC2\xB7 286 \xC3\x97 354 px \xC2\xB7 51.1\xC2\xB0"},
      // Halves of the last digit round up.
      {{Unit::kCentimeters, 8, 8}, {1, 0}, "0.13 cm \xC2\xB7 1 \xC3\x97 0 px \xC2\xB7 0.0\xC2\xB0"},
      {{Unit::kCentimeters, 8, 8},
       {0, 3},
       "0.38 cm \xC2\xB7 0 \xC3\x97 3 px \xC2\xB7 270.0\xC2\xB0"},
      {{Unit::kInches, 8, 8}, {-1, 0}, "0.13 in \xC2\xB7 1 \xC3\x97 0 px \xC2\xB7 180.0\xC2\xB0"},
      {{Unit::kPoints, 4, 4}, {0, -1}, "0.3 pt \xC2\xB7 0 \xC3\x97 1 px \xC2\xB7 90.0\xC2\xB0"},
      // Each axis by its own size: 2.54 cm across and 2.54 cm down.
      {{Unit::kCentimeters, kPerCmAt96, kPerCmAt96 / 2},
       {96, -48},
       "3.59 cm \xC2\xB7 96 \xC3\x97 48 px \xC2\xB7 45.0\xC2\xB0"},
      // A unit of unknown size is no unit to write in.
      {{Unit::kCentimeters, kPerCmAt96, 0},
       {286, -354},
       "455.1 px \xC2\xB7 286 \xC3\x97 354 \xC2\xB7 51.1\xC2\xB0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::LineLabel(core::MeasureLine({0, 0}, c.b, c.scale), c.scale), c.label)
        << core::UnitToken(c.scale.unit) << " " << Where({0, 0}, c.b);
  }
}

TEST(LineGeometryTest, NearestStepOfFifteenDegrees) {
  struct Case {
    double degrees;
    int32_t step;
  };
  const Case cases[] = {
      {0, 0},     {7.4, 0},   {7.5, 15},   {22.5, 30},   {37.49, 30},
      {90, 90},   {180, 180}, {264, 270},  {352.4, 345}, {352.5, 0},
      {359.9, 0}, {-7.5, 0},  {-7.6, 345}, {367.5, 15},  {-180, 180},
  };
  for (const Case& c : cases) EXPECT_EQ(core::NearestAngleStep(c.degrees), c.step) << c.degrees;
}

TEST(LineGeometryTest, ShiftHoldsTheEndOnTheNearestStepAtThePointersDistance) {
  struct Case {
    SpanScale scale;
    Point pointer;  // A at (100, 100)
    Point end;
    int32_t step;
  };
  const Case cases[] = {
      {kPixels, {100, 100}, {100, 100}, 0},  // no line yet
      {kPixels, {200, 100}, {200, 100}, 0},
      {kPixels, {200, 95}, {200, 100}, 0},
      {kPixels, {170, 30}, {170, 30}, 45},
      {kPixels, {200, 40}, {201, 42}, 30},
      {kPixels, {103, 0}, {100, 0}, 90},
      {kPixels, {98, 0}, {100, 0}, 90},
      {kPixels, {0, 104}, {0, 100}, 180},
      {kPixels, {98, 200}, {100, 200}, 270},
      // Below the horizontal: 352.6° comes round to 0, 352.0° stays at 345.
      {kPixels, {200, 113}, {201, 100}, 0},
      {kPixels, {200, 114}, {198, 126}, 345},
      // Halves of a pixel go away from A, the same on both sides: 5 at 60° and at 120°.
      {kPixels, {103, 96}, {103, 96}, 60},
      {kPixels, {97, 96}, {97, 96}, 120},
      {kPixels, {97, 104}, {97, 104}, 240},
      {kPixels, {103, 104}, {103, 104}, 300},
      {kPixels, {110, 100 - 3}, {110, 97}, 15},  // a short line: its whole pixels read 16.7°
      // Pixels twice as tall as wide: the step is the physical 45°, 20 down to 40 across.
      {kTallPixelsCm, {140, 81}, {139, 80}, 45},
      {kTallPixelsCm, {100, 60}, {100, 60}, 90},
  };
  for (const Case& c : cases) {
    const core::SteppedEnd stepped = core::StepLineEnd({100, 100}, c.pointer, c.scale);
    const std::string where = Where({100, 100}, c.pointer);
    EXPECT_EQ(stepped.end, c.end) << where << " ends at (" << stepped.end.x << "," << stepped.end.y
                                  << ")";
    EXPECT_EQ(stepped.stepDegrees, c.step) << where;
  }
}

TEST(LineGeometryTest, AShiftedLineReadsItsStepOnceLongEnough) {
  // Wherever the pointer is, 1000 pixels out, the end it gives reads its step to a tenth: a
  // pixel there is under a tenth of a degree, on square pixels and on tall ones.
  for (int32_t degrees = 0; degrees < 360; degrees += 5) {
    const double radians = degrees * std::numbers::pi / 180;
    const Point pointer{static_cast<int32_t>(std::lround(1000 + 1000 * std::cos(radians))),
                        static_cast<int32_t>(std::lround(1000 - 1000 * std::sin(radians)))};
    for (const SpanScale& scale : {kPixels, kTallPixelsCm}) {
      const core::SteppedEnd stepped = core::StepLineEnd({1000, 1000}, pointer, scale);
      const double reads = core::MeasureLine({1000, 1000}, stepped.end, scale).angleDegrees;
      const double off = std::remainder(reads - stepped.stepDegrees, 360.0);
      EXPECT_LE(std::abs(off), 0.1 + 1e-9)
          << degrees << " in " << core::UnitToken(scale.unit) << " reads " << reads;
    }
  }
}

TEST(LineGeometryTest, ProtractorGivesTheAngleItsSupplementAndReflex) {
  struct Case {
    SpanScale scale;
    Point arm1, arm2;  // vertex at (100, 100)
    core::ProtractorAngles angles;
  };
  const Case cases[] = {
      {kPixels, {200, 100}, {100, 0}, {90, 90, 270}},
      {kPixels, {100, 0}, {200, 100}, {90, 90, 270}},    // either arm first
      {kPixels, {200, 100}, {100, 200}, {90, 90, 270}},  // below as above
      {kPixels, {200, 100}, {300, 100}, {0, 180, 360}},
      {kPixels, {200, 100}, {0, 100}, {180, 0, 180}},
      {kPixels, {200, 100}, {200, 0}, {45, 135, 315}},
      {kPixels, {0, 0}, {200, 0}, {90, 90, 270}},
      {kPixels, {200, 100}, {386, -254}, {51.1, 128.9, 308.9}},
      {kPixels, {200, 100}, {0, 101}, {179.4, 0.6, 180.6}},
      {kPixels, {300, 100}, {200, 99}, {0.6, 179.4, 359.4}},
      // An arm of no length measures nothing.
      {kPixels, {100, 100}, {200, 100}, {0, 180, 360}},
      {kPixels, {200, 0}, {100, 100}, {0, 180, 360}},
      {kPixels, {100, 100}, {100, 100}, {0, 180, 360}},
      // The physical angle where pixels are not square; the grid's in Pixels.
      {kTallPixelsCm, {140, 100}, {140, 80}, {45, 135, 315}},
      {{Unit::kPixels, 40, 20}, {140, 100}, {140, 80}, {26.6, 153.4, 333.4}},
  };
  for (const Case& c : cases) {
    const core::ProtractorAngles a = core::MeasureProtractor({100, 100}, c.arm1, c.arm2, c.scale);
    const std::string where = Where(c.arm1, c.arm2);
    EXPECT_DOUBLE_EQ(a.angle, c.angles.angle) << where;
    EXPECT_DOUBLE_EQ(a.supplement, c.angles.supplement) << where;
    EXPECT_DOUBLE_EQ(a.reflex, c.angles.reflex) << where;
  }
}

TEST(LineGeometryTest, ProtractorLabelIsTheAngleThenTheOtherTwo) {
  struct Case {
    core::ProtractorAngles angles;
    const char* angle;
    const char* others;
  };
  const Case cases[] = {
      {{51.1, 128.9, 308.9}, "51.1\xC2\xB0", "128.9\xC2\xB0 \xC2\xB7 308.9\xC2\xB0"},
      {{90, 90, 270}, "90.0\xC2\xB0", "90.0\xC2\xB0 \xC2\xB7 270.0\xC2\xB0"},
      {{0, 180, 360}, "0.0\xC2\xB0", "180.0\xC2\xB0 \xC2\xB7 360.0\xC2\xB0"},
      {{180, 0, 180}, "180.0\xC2\xB0", "0.0\xC2\xB0 \xC2\xB7 180.0\xC2\xB0"},
  };
  for (const Case& c : cases) {
    const core::ProtractorLabel label = core::ProtractorLabelOf(c.angles);
    EXPECT_EQ(label.angle, c.angle);
    EXPECT_EQ(label.others, c.others);
  }
}

}  // namespace

namespace {

TEST(LineGeometryTest, AnArmStepsFromTheOtherArm) {
  struct Case {
    Point other, pointer;
    int32_t step;
  } const cases[] = {
      {{200, 100}, {160, 40}, 45},    // 45° from a level arm
      {{200, 100}, {200, 73}, 15},    // 15.1°
      {{200, 200}, {150, 150}, 0},    // along the other arm
      {{200, 100}, {200, 127}, 345},  // 15.1° the other way
      {{100, 200}, {200, 100}, 90},   // from an arm straight down
  };
  for (const Case& c : cases) {
    const core::SteppedEnd end = core::StepArmEnd({100, 100}, c.pointer, c.other, kPixels);
    EXPECT_EQ(end.stepDegrees, c.step) << c.pointer.x << "," << c.pointer.y;
    // As far from the vertex as the pointer, at the step from the other arm.
    const core::ProtractorAngles angles =
        core::MeasureProtractor({100, 100}, c.other, end.end, kPixels);
    EXPECT_NEAR(angles.angle, core::ProtractorOfStep(c.step).angle, 0.5);
  }
  EXPECT_EQ(core::ProtractorOfStep(315), (core::ProtractorAngles{45, 135, 315}));
  EXPECT_EQ(core::ProtractorOfStep(180), (core::ProtractorAngles{180, 0, 180}));
}

}  // namespace
