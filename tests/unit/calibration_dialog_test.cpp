// What the calibration dialog says and takes: the lengths a ruler can have, the field's first
// text, and what OK makes of a typed length.
#include "core/measure/calibration_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using core::LengthUnit;

struct RangeCase {
  int32_t pixels;
  LengthUnit unit;
  double shortest, longest;
};

// From a thousand pixels an inch to fifty, to three significant digits, rounded inwards.
const RangeCase kRanges[] = {
    {500, LengthUnit::kMillimeters, 12.7, 254},
    {500, LengthUnit::kCentimeters, 1.27, 25.4},
    {500, LengthUnit::kInches, 0.5, 10},
    {1024, LengthUnit::kMillimeters, 26.1, 520},  // 26.0096 to 520.192
    {1024, LengthUnit::kCentimeters, 2.61, 52},
    {1024, LengthUnit::kInches, 1.03, 20.4},  // 1.024 to 20.48
    {20, LengthUnit::kMillimeters, 0.508, 10.1},
    {32767, LengthUnit::kCentimeters, 83.3, 1660},  // 83.228 to 1664.56
};

TEST(CalibrationDialog, TheLengthsARulerCanHaveInEachUnit) {
  for (const RangeCase& c : kRanges) {
    SCOPED_TRACE(std::to_string(c.pixels) + " " + core::CalibrationUnitName(c.unit));
    const core::LengthRange range = core::PlausibleLengths(c.pixels, c.unit);
    EXPECT_DOUBLE_EQ(range.shortest, c.shortest);
    EXPECT_DOUBLE_EQ(range.longest, c.longest);
  }
}

// Whatever the dialog names as the range, OK takes; a little beyond it, not.
TEST(CalibrationDialog, BothEndsOfTheRangeAreTakenAndWhatLiesBeyondIsNot) {
  for (const RangeCase& c : kRanges) {
    const std::string unit = core::CalibrationUnitName(c.unit);
    SCOPED_TRACE(std::to_string(c.pixels) + " " + unit);
    const auto judge = [&](double length) {
      return core::JudgeLength(c.pixels, std::to_string(length) + " " + unit,
                               LengthUnit::kCentimeters);
    };
    EXPECT_TRUE(judge(c.shortest).pixelsPerMetre) << judge(c.shortest).fault;
    EXPECT_TRUE(judge(c.longest).pixelsPerMetre) << judge(c.longest).fault;
    EXPECT_FALSE(judge(c.shortest / 1.01).pixelsPerMetre);
    EXPECT_FALSE(judge(c.longest * 1.01).pixelsPerMetre);
  }
}

TEST(CalibrationDialog, WhatOkMakesOfATypedLength) {
  struct Case {
    const char* text;
    LengthUnit chosen;
    std::optional<int32_t> pixelsPerMetre;
    const char* fault = "";
  };
  const char* const kNotANumberInCm =
      "Type a number between 1.27 and 25.4 cm, or a number and its unit (mm, cm or in).";
  const Case cases[] = {
      // A credit card, 85.60 mm wide, under a ruler 500 pixels long.
      {"8.56", LengthUnit::kCentimeters, 5841},
      {"85.6", LengthUnit::kMillimeters, 5841},
      {"85,6", LengthUnit::kMillimeters, 5841},
      {"3.37", LengthUnit::kInches, 5841},
      // A unit written after the number counts before the one chosen.
      {"85.6 mm", LengthUnit::kCentimeters, 5841},
      {"3.37in", LengthUnit::kMillimeters, 5841},
      {"8,56 cm", LengthUnit::kInches, 5841},
      {"10", LengthUnit::kCentimeters, 5000},
      {"", LengthUnit::kCentimeters, std::nullopt, kNotANumberInCm},
      {"ten", LengthUnit::kCentimeters, std::nullopt, kNotANumberInCm},
      {"85.6 mm cm", LengthUnit::kCentimeters, std::nullopt, kNotANumberInCm},
      {"abc", LengthUnit::kMillimeters, std::nullopt,
       "Type a number between 12.7 and 254 mm, or a number and its unit (mm, cm or in)."},
      {"0.5", LengthUnit::kCentimeters, std::nullopt,
       "On any screen a ruler 500 pixels long is between 1.27 and 25.4 cm long, not 0.5 cm."},
      {"0,5 mm", LengthUnit::kCentimeters, std::nullopt,
       "On any screen a ruler 500 pixels long is between 12.7 and 254 mm long, not 0,5 mm."},
      {"0", LengthUnit::kInches, std::nullopt,
       "On any screen a ruler 500 pixels long is between 0.5 and 10 in long, not 0 in."},
      {"1000\"", LengthUnit::kCentimeters, std::nullopt,
       "On any screen a ruler 500 pixels long is between 0.5 and 10 in long, not 1000 in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' in " + core::CalibrationUnitName(c.chosen));
    const core::CalibrationAnswer answer = core::JudgeLength(500, c.text, c.chosen);
    EXPECT_EQ(answer.pixelsPerMetre, c.pixelsPerMetre);
    EXPECT_EQ(answer.fault, c.fault);
  }
}

TEST(CalibrationDialog, TheFieldStartsWithWhatTheRulerReadsNow) {
  struct Case {
    int32_t pixels;
    double pixelsPerMetre;
    LengthUnit unit;
    const char* text;
  };
  const double k96PerInch = 96 / 0.0254;
  const Case cases[] = {
      {500, k96PerInch, LengthUnit::kMillimeters, "132.3"},
      {500, k96PerInch, LengthUnit::kCentimeters, "13.23"},
      {500, k96PerInch, LengthUnit::kInches, "5.21"},
      {500, 5000, LengthUnit::kCentimeters, "10"},  // no trailing zeros
      {500, 5000, LengthUnit::kMillimeters, "100"},
      {500, 5841, LengthUnit::kMillimeters, "85.6"},
      // Where rounding would take it out of the range, the end of the range, which OK takes.
      {20, 39370, LengthUnit::kMillimeters, "0.508"},  // not "0.5"
      {20, 1969, LengthUnit::kCentimeters, "1.01"},    // not "1.02"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = core::ReadingText(c.pixels, c.pixelsPerMetre, c.unit);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(core::JudgeLength(c.pixels, text, c.unit).pixelsPerMetre);
  }
}

}  // namespace
