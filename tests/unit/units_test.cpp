/*
 * Pins down how pixels become lengths: the density chosen for a monitor, the pixels each unit then
 * takes, the lengths a user types and the calibration worked out from a real length. PixelsPerUnit
 * takes the same monitor facts and optional calibration as PixelsPerMetre, and CalibrationFor
 * yields that calibration as whole pixels per metre. Tokens and calibration keys are the forms in
 * which units and monitors are written as text.
 */
#include "core/measure/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using core::LengthUnit;
using core::MonitorFacts;
using core::Unit;

TEST(Units, TokensCaptionsAndTheNextUnit) {
  struct Case {
    Unit unit;
    const char* token;
    const char* caption;
    Unit next;
  };
  // The units form a ring: Percent leads back to Pixels, so stepping with NextUnit reaches each of
  // them.
  const Case cases[] = {
      {Unit::kPixels, "px", "Pixels", Unit::kLogicalPixels},
      {Unit::kLogicalPixels, "lpx", "Logical Pixels", Unit::kCentimeters},
      {Unit::kCentimeters, "cm", "Centimeters", Unit::kInches},
      {Unit::kInches, "in", "Inches", Unit::kPoints},
      {Unit::kPoints, "pt", "Points", Unit::kPercent},
      {Unit::kPercent, "%", "Percent", Unit::kPixels},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::UnitToken(c.unit), c.token);
    EXPECT_EQ(core::UnitCaption(c.unit), c.caption);
    EXPECT_EQ(core::NextUnit(c.unit), c.next) << c.token;
    EXPECT_EQ(core::UnitFromToken(c.token), c.unit);
  }
  EXPECT_EQ(core::UnitFromToken("CM"), Unit::kCentimeters);
  // Case is ignored, but the token must match whole: no space is trimmed, and neither a first
  // letter nor a longer word will do.
  for (const char* other : {"", "pixels", "mm", " cm", "p", "%%"}) {
    EXPECT_EQ(core::UnitFromToken(other), std::nullopt) << other;
  }
}

// A monitor is measured by its calibration, else by its own report where that is plausible,
// else at 96 pixels per inch.
TEST(Units, PixelsPerMetreTakesTheBestKnowledge) {
  struct Case {
    const char* name;
    double reported;
    std::optional<int32_t> calibration;
    double expected;
  };
  const double at96 = 96 / 0.0254;
  // Both sources must be plausible to count: reports of 40 and 1200 per inch are refused, 50 is
  // taken, and a calibration of 10 pixels per metre, about a quarter of a pixel per inch, gives
  // way to the report. NaN has a case of its own because it compares false with either bound.
  const Case cases[] = {
      {"nothing known", 0, std::nullopt, at96},
      {"Xvfb's 1024 pixels over 271 mm", 1024 / 0.271, std::nullopt, 1024 / 0.271},
      {"a calibration beats the report", 1024 / 0.271, 4000, 4000},
      {"a report of 40 pixels per inch is wrong", 40 / 0.0254, std::nullopt, at96},
      {"a report of 1200 pixels per inch is wrong", 1200 / 0.0254, std::nullopt, at96},
      {"a report of 50 pixels per inch stands", 50 / 0.0254, std::nullopt, 50 / 0.0254},
      {"an implausible calibration counts for nothing", 1024 / 0.271, 10, 1024 / 0.271},
      {"a negative report", -3000, std::nullopt, at96},
      {"not a number", std::nan(""), std::nullopt, at96},
  };
  for (const Case& c : cases) {
    MonitorFacts m{"M", 1.0, c.reported};
    EXPECT_DOUBLE_EQ(core::PixelsPerMetre(m, c.calibration), c.expected) << c.name;
  }
}

TEST(Units, PixelsPerUnitOnOneMonitor) {
  const MonitorFacts m{"M", 1.5, 1024 / 0.271};
  // 1024 / 0.271 pixels per metre is 1024 / 27.1 = 37.79 per centimetre; an inch is 2.54 of those,
  // and a point is 1/72 of an inch.
  const double perCm = 1024 / 27.1;
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kCentimeters, m, std::nullopt, 500), perCm);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kInches, m, std::nullopt, 500), perCm * 2.54);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kPoints, m, std::nullopt, 500), perCm * 2.54 / 72);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kLogicalPixels, m, std::nullopt, 500), 1.5);
  // One percent of the 500 pixels given as the last argument.
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kPercent, m, std::nullopt, 500), 5);
  // A scale of 0 counts as 1, as a logical pixel of no width could not be divided by.
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kLogicalPixels, {"M", 0, 0}, std::nullopt, 500), 1);
}

// A length as typed into the calibration dialog: the number, and the unit written after it.
TEST(Units, ALengthAsTyped) {
  struct Case {
    const char* text;
    double value;
    // Empty where the text is a number alone, which must stay distinct from a unit that was
    // written.
    std::optional<LengthUnit> unit = std::nullopt;
  };
  const Case cases[] = {
      {"27.1", 27.1},
      {"27,1", 27.1},
      {" 27.1 ", 27.1},
      {"\t27.1\t", 27.1},
      {"27.", 27},
      {".5", 0.5},
      {"00027.10", 27.1},
      {"0", 0},
      {"85.6 mm", 85.6, LengthUnit::kMillimeters},
      {"85,6mm", 85.6, LengthUnit::kMillimeters},
      {"3.37in", 3.37, LengthUnit::kInches},
      {"3.37 IN", 3.37, LengthUnit::kInches},
      {"3.37\"", 3.37, LengthUnit::kInches},
      {"8.56 cm ", 8.56, LengthUnit::kCentimeters},
      {"8.56  Cm", 8.56, LengthUnit::kCentimeters},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const std::optional<core::TypedLength> typed = core::ParseLength(c.text);
    // Ends the test on failure, as the lines below read through the optional.
    ASSERT_TRUE(typed.has_value());
    EXPECT_DOUBLE_EQ(typed->value, c.value);
    EXPECT_EQ(typed->unit, c.unit);
  }
  const char* const notLengths[] = {
      "",           "   ",    ".",
      "2.7.1",
      "1,000.5",                         // one decimal mark, whichever
      "+27.1",      "-27.1",  "2.71e1",  // no exponents
      "27 1",       "0x1B",   "inf",
      "abc",        "mm",     "cm 8.56",
      "85.6 mm cm", "85.6 m", "85.6 millimetres",
  };
  for (const char* text : notLengths) {
    EXPECT_EQ(core::ParseLength(text), std::nullopt) << "'" << text << "'";
  }
  // The number keeps its text as typed, comma and last zero included, with the spaces and the unit
  // taken off.
  EXPECT_EQ(core::ParseLength(" 85,60 mm")->number, "85,60");
}

TEST(Units, ACalibrationFromARealLength) {
  struct Case {
    int32_t pixels;
    double metres;
    std::optional<int32_t> expected;
  };
  // Pixels over metres, rounded: 1024 / 0.271 is 3778.6, so 3779. Near the lower limit, 500 /
  // 0.254 rounds to 1969, which is 50.01 pixels per inch, while 500 / 0.25401 rounds to 1968,
  // which is 49.99 and refused. A length that is zero, negative or not finite gives no
  // calibration.
  const Case cases[] = {
      {1024, 0.271, 3779},  // 1024 pixels over 27.1 cm
      {1024, 0.27, 3793},
      {500, 0.0856, 5841},
      // The whole number is what the settings file keeps, and it must be a monitor's: 1000
      // pixels per inch at most, 50 at least.
      {500, 0.0127, 39370},
      {500, 0.012699, std::nullopt},
      {500, 0.254, 1969},
      {500, 0.25401, std::nullopt},
      {1024, 0.001, std::nullopt},  // 1024 pixels in a millimetre
      {1024, 25.4, std::nullopt},   // a pixel per inch
      {1024, 0, std::nullopt},
      {1024, -0.271, std::nullopt},
      {1024, INFINITY, std::nullopt},
      {1024, NAN, std::nullopt},
      {1024, 1e-300, std::nullopt},
      {0, 0.271, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::CalibrationFor(c.pixels, c.metres), c.expected) << c.pixels << " " << c.metres;
  }
}

TEST(Units, AMonitorsIdAsASettingsKey) {
  // Letters, digits and hyphens stay; a space and the signs = ; [ ] each become an underscore,
  // since an = would end the key in a settings line. An empty id still gets a key.
  EXPECT_EQ(core::CalibrationKey("DEL-41A3-12345678"), "DEL-41A3-12345678");
  EXPECT_EQ(core::CalibrationKey("HDMI 1=1920x1080;[x]"), "HDMI_1_1920x1080__x_");
  EXPECT_EQ(core::CalibrationKey(""), "unknown");
}

}  // namespace
