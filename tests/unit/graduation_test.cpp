/*
 * Paints ruler scales onto a recording canvas and checks the ticks and numbers read back from the
 * recorded calls. One test compares chosen units and sizes with exact positions, and another
 * sweeps many sizes for the spacing rules that must hold at any of them. Both go through the same
 * paint helper, which turns horizontal and vertical rulers into positions along the ruler, so the
 * checks need not know the direction. The length readout is tested apart, as plain text without
 * painting.
 */
#include "core/measure/graduation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/ruler/scale.h"
#include "tests/unit/support/test_canvases.h"

namespace {

using core::Unit;
using testing_support::RecordingCanvas;

constexpr double kCmAt96 = 96 / 2.54;  // 37.8 device pixels per centimetre

// What a paint drew, read back from the recording: ticks by position along the ruler (their
// length), and numbers with the span they cover along the ruler, in drawing order.
struct Drawn {
  // Sorted by position, which the spacing test relies on when it compares neighbours. Lines at the
  // same position share one entry, so the size counts positions.
  std::map<int, int> ticks;
  std::vector<std::string> numbers;
  // Runs parallel to numbers: the same index is the same number. The second value is the start
  // plus the text's size, one past its last pixel.
  std::vector<std::pair<int, int>> numberSpans;

  // The number that stands over a place along the ruler (its tick's), or "none".
  std::string NumberAt(int at) const {
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (numberSpans[i].first <= at && at <= numberSpans[i].second) return numbers[i];
    }
    return "none";
  }
};

// The length runs along the ruler, and the other side is fixed at 60 or 110 pixels. For percent
// the caller must pass a hundredth of the length as pixelsPerUnit.
Drawn Paint(Unit unit, double pixelsPerUnit, int length, bool horizontal = true) {
  const int w = horizontal ? length : 110, h = horizontal ? 60 : length;
  core::ScaleFace face{
      horizontal ? core::rdHorizontal : core::rdVertical, w, h, {100, 11, 12, 21, 22}};
  face.unit = unit;
  face.pixelsPerUnit = pixelsPerUnit;
  RecordingCanvas canvas;  // 6 pixels a digit, 11 high
  core::PaintScale(canvas, face);
  Drawn d;
  for (const std::string& s : canvas.Drawn()) {
    int x1, y1, x2, y2;
    char text[32];
    // The position is taken from the line's first point and the length is first minus second, so a
    // tick counts as positive when it is drawn towards smaller coordinates.
    if (std::sscanf(s.c_str(), "Line(%d,%d,%d,%d)", &x1, &y1, &x2, &y2) == 4) {
      d.ticks[horizontal ? x1 : y1] = horizontal ? y1 - y2 : x1 - x2;
    } else if (std::sscanf(s.c_str(), "Text(%d,%d,%31[0-9])", &x1, &y1, text) == 3) {
      // Along a horizontal ruler a number takes its width, so "100" covers 18 pixels; along a
      // vertical one it takes its height, 11 pixels whatever the digits.
      const int size = horizontal ? 6 * static_cast<int>(std::string(text).size()) : 11;
      const int start = horizontal ? x1 : y1;
      d.numbers.push_back(text);
      d.numberSpans.emplace_back(start, start + size);
    }
  }
  return d;
}

struct TickCase {
  const char* name;
  Unit unit;
  double pixelsPerUnit;
  int length;
  bool horizontal;
  int ticks;                               // how many
  std::map<int, int> someTicks;            // position: length
  std::map<int, std::string> someNumbers;  // tick position: text
  std::vector<int> noTickAt;
};

TEST(Graduation, EachUnitsTicksAndNumbers) {
  // Positions are rounded to whole pixels: at 37.8 pixels a centimetre, the millimetres fall at
  // 3.78, 7.56 and so on, giving 4 and 8, and the 26th at 98, which makes 27 ticks with the zero.
  // A tick due at the length itself moves to the last pixel. For percent of 200 pixels the 100
  // goes from 200 to 199, the tick at 198 would be one pixel away and drops out, and 0 to 196 in
  // steps of 2 plus 199 makes 100.
  const TickCase cases[] = {
      {"centimetres at 96 pixels per inch: millimetres, halves, numbered centimetres",
       Unit::kCentimeters,
       kCmAt96,
       100,
       true,
       27,
       {{0, 20}, {4, 10}, {8, 10}, {19, 15}, {38, 20}, {57, 15}, {76, 20}, {98, 10}},
       {{0, "0"}, {38, "1"}, {76, "2"}},
       {}},
      {"centimetres at 15 pixels: the millimetres go, the half centimetres stay",
       Unit::kCentimeters,
       15,
       100,
       true,
       14,
       {{0, 20}, {8, 15}, {15, 20}, {98, 15}},
       {{0, "0"}, {15, "1"}, {90, "6"}},
       {2, 3}},
      {"inches at 96: sixteenths, eighths, quarters and halves by length",
       Unit::kInches,
       96,
       200,
       true,
       34,
       {{0, 20}, {6, 8}, {12, 10}, {24, 13}, {48, 16}, {96, 20}, {192, 20}},
       {{0, "0"}, {96, "1"}, {192, "2"}},
       {}},
      {"points at 96 pixels per inch: no single points, half picas up; the last number moved "
       "in from the far end, whole",
       Unit::kPoints,
       96.0 / 72,
       200,
       true,
       26,
       {{0, 20}, {8, 10}, {16, 13}, {48, 16}, {96, 20}, {192, 20}},
       {{0, "0"}, {96, "72"}, {192, "144"}},
       {1, 3}},
      {"points at 144: every point, but the one beside the tick moved onto the last pixel",
       Unit::kPoints,
       2,
       200,
       true,
       100,
       {{0, 20}, {2, 7}, {12, 10}, {24, 13}, {72, 16}, {144, 20}},
       {{0, "0"}, {144, "72"}},
       {}},
      {"logical pixels at 150 %: like pixels, every 2 logical pixels",
       Unit::kLogicalPixels,
       1.5,
       100,
       true,
       34,
       {{0, 20}, {3, 10}, {15, 15}, {30, 20}, {60, 20}, {99, 10}},
       {{0, "0"}, {30, "20"}, {60, "40"}, {90, "60"}},
       {}},
      {"percent of 200 pixels: numbers of three digits thin out to every 20 %, and the ruler "
       "ends with its 100 on the last pixel",
       Unit::kPercent,
       2,
       200,
       true,
       100,
       {{0, 20}, {2, 10}, {10, 15}, {20, 20}, {196, 10}, {199, 20}},
       {{0, "0"}, {40, "20"}, {199, "100"}},
       {198, 200}},
      {"percent of 100 pixels: ticks every 5 %",
       Unit::kPercent,
       1,
       100,
       true,
       21,
       {{0, 20}, {5, 15}, {10, 20}, {99, 20}},
       {{0, "0"}, {50, "50"}, {99, "100"}},
       {1, 2}},
      {"vertical centimetres at 10 pixels: numbers 11 high thin out to every 2 cm; the 10 at "
       "the far end moves in whole and the 8, which it would crowd, gives way",
       Unit::kCentimeters,
       10,
       100,
       false,
       21,
       {{0, 20}, {5, 15}, {10, 20}, {99, 20}},
       {{0, "0"}, {20, "2"}, {99, "10"}, {80, "none"}, {60, "6"}},
       {}},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn d = Paint(c.unit, c.pixelsPerUnit, c.length, c.horizontal);
    // The total catches extra ticks that the sampled positions below would miss.
    EXPECT_EQ(d.ticks.size(), static_cast<size_t>(c.ticks));
    for (const auto& [at, length] : c.someTicks) {
      // A missing tick reads as -1, which no expected length equals, so it fails with its position
      // instead of throwing from at().
      EXPECT_EQ(d.ticks.count(at) ? d.ticks.at(at) : -1, length) << "tick at " << at;
    }
    for (const auto& [at, text] : c.someNumbers) {
      EXPECT_EQ(d.NumberAt(at), text) << "number at " << at;
    }
    for (int at : c.noTickAt) EXPECT_EQ(d.ticks.count(at), 0u) << "tick at " << at;
  }
}

// Every unit over a range of sizes and lengths: drawn ticks at least 2 pixels apart, numbers
// that never touch and are never cut, from the zero at the near end.
TEST(Graduation, TicksStandTwoPixelsApartAndNumbersNeverOverlap) {
  for (const Unit unit : core::kAllUnits) {
    if (unit == Unit::kPixels) continue;
    for (const double pixelsPerUnit : {0.37, 0.5, 1.0, 1.33, 1.5, 2.0, 3.78, 9.6, 37.8, 96.0}) {
      for (const int length : {20, 137, 1000, 32767}) {
        for (const bool horizontal : {true, false}) {
          // Percent depends on the length alone: 137 pixels give 1.37 a percent, whatever the size
          // in the outer loop.
          const double perUnit = unit == Unit::kPercent ? length / 100.0 : pixelsPerUnit;
          const Drawn d = Paint(unit, perUnit, length, horizontal);
          // Far enough below zero that the first tick passes the distance check.
          int last = -1000;
          for (const auto& [at, tick] : d.ticks) {
            ASSERT_GE(at - last, 2) << core::UnitToken(unit) << " " << perUnit << " " << length;
            last = at;
          }
          // Compares neighbours in drawing order, so the numbers must be painted from the near end
          // to the far one. With fewer than two the loop does not run.
          for (size_t i = 1; i < d.numberSpans.size(); ++i) {
            ASSERT_GE(d.numberSpans[i].first - d.numberSpans[i - 1].second, core::kNumberGap)
                << core::UnitToken(unit) << " " << perUnit << " " << length << " number " << i;
          }
          // Every number whole on the ruler, the zero first; a percent scale long enough for
          // two numbers ends with its 100.
          for (const auto& [start, end] : d.numberSpans) {
            ASSERT_TRUE(start >= 0 && end <= length) << core::UnitToken(unit) << " " << length;
          }
          // A ruler may be painted without numbers, and front() needs at least one.
          if (!d.numbers.empty()) {
            ASSERT_EQ(d.numbers.front(), "0");
          }
          // A lone number is the zero, so the closing 100 is required from two numbers up.
          if (unit == Unit::kPercent && d.numbers.size() > 1) {
            ASSERT_EQ(d.numbers.back(), "100") << length << (horizontal ? " horizontal" : "");
          }
        }
      }
    }
  }
}

TEST(Graduation, ReadoutInEachUnit) {
  struct Case {
    Unit unit;
    double pixelsPerUnit;
    int length;
    const char* text;
  };
  // Centimetres keep one decimal and inches two, even when these are zeros, while points are
  // rounded to whole ones: 1 / 1.333 is 0.75 and reads "1 pt". Logical pixels show a decimal for
  // 500 / 1.5 but none for 500 / 1.25, which is exactly 400. Percent reads in pixels, as the
  // ruler's own length would be 100 % at any size. In the carry case 9996 / 100 is 99.96, which
  // rounds up to "100.0 cm".
  const Case cases[] = {
      {Unit::kPixels, 1, 500, "500"},
      {Unit::kLogicalPixels, 1.5, 500, "333.3 lpx"},
      {Unit::kLogicalPixels, 2, 500, "250 lpx"},
      {Unit::kLogicalPixels, 1.25, 500, "400 lpx"},
      {Unit::kCentimeters, kCmAt96, 500, "13.2 cm"},
      {Unit::kInches, 96, 500, "5.21 in"},
      {Unit::kPoints, 96.0 / 72, 500, "375 pt"},
      {Unit::kPercent, 5, 500, "500 px"},
      {Unit::kCentimeters, kCmAt96, 0, "0.0 cm"},
      // Rounding carries into the whole part; small values keep their leading zeros.
      {Unit::kCentimeters, 10, 996, "99.6 cm"},
      {Unit::kCentimeters, 10, 9996, "999.6 cm"},
      {Unit::kCentimeters, 100, 9996, "100.0 cm"},
      {Unit::kInches, 96, 1, "0.01 in"},
      {Unit::kInches, 100, 5, "0.05 in"},
      {Unit::kInches, 1, 32767, "32767.00 in"},
      {Unit::kLogicalPixels, 1.5, 1, "0.7 lpx"},
      {Unit::kPoints, 96.0 / 72, 1, "1 pt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ReadoutText(c.unit, c.pixelsPerUnit, c.length), c.text);
  }
}

}  // namespace
