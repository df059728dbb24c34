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
  const double perCm = 1024 / 27.1;
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kCentimeters, m, std::nullopt, 500), perCm);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kInches, m, std::nullopt, 500), perCm * 2.54);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kPoints, m, std::nullopt, 500), perCm * 2.54 / 72);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kLogicalPixels, m, std::nullopt, 500), 1.5);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kPercent, m, std::nullopt, 500), 5);
  EXPECT_DOUBLE_EQ(core::PixelsPerUnit(Unit::kLogicalPixels, {"M", 0, 0}, std::nullopt, 500), 1);
}

TEST(Units, ACalibrationFromTheDialog) {
  struct Case {
    const char* text;
    LengthUnit unit;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"27.1", LengthUnit::kCentimeters, 3779},  // 1024 pixels over 27.1 cm
      {"27,1", LengthUnit::kCentimeters, 3779},
      {" 27.1 ", LengthUnit::kCentimeters, 3779},
      {"10.6667", LengthUnit::kInches, 3780},
      {"27", LengthUnit::kCentimeters, 3793},
      {"0", LengthUnit::kCentimeters, std::nullopt},
      {"-27.1", LengthUnit::kCentimeters, std::nullopt},
      {"", LengthUnit::kCentimeters, std::nullopt},
      {"abc", LengthUnit::kCentimeters, std::nullopt},
      {"27.1cm", LengthUnit::kCentimeters, std::nullopt},
      {"1e400", LengthUnit::kCentimeters, std::nullopt},
      {"inf", LengthUnit::kCentimeters, std::nullopt},
      {"0.1", LengthUnit::kCentimeters, std::nullopt},  // 1024 pixels in a millimetre
      {"1000", LengthUnit::kInches, std::nullopt},      // a pixel per inch
      {"27.", LengthUnit::kCentimeters, 3793},
      {"5.", LengthUnit::kCentimeters, 20480},
      {"00027.10", LengthUnit::kCentimeters, 3779},
      {".", LengthUnit::kCentimeters, std::nullopt},
      {"2.7.1", LengthUnit::kCentimeters, std::nullopt},
      {"+27.1", LengthUnit::kCentimeters, std::nullopt},
      {"2.71e1", LengthUnit::kCentimeters, std::nullopt},  // no exponents
      {"27 1", LengthUnit::kCentimeters, std::nullopt},
      {"0x1B", LengthUnit::kCentimeters, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::CalibrationFor(1024, c.text, c.unit), c.expected) << "'" << c.text << "'";
  }
  EXPECT_EQ(core::CalibrationFor(0, "27.1", LengthUnit::kCentimeters), std::nullopt);
  // A number too large for a double.
  EXPECT_EQ(core::CalibrationFor(1024, std::string(400, '9'), LengthUnit::kCentimeters),
            std::nullopt);
}

TEST(Units, AMonitorsIdAsASettingsKey) {
  EXPECT_EQ(core::CalibrationKey("DEL-41A3-12345678"), "DEL-41A3-12345678");
  EXPECT_EQ(core::CalibrationKey("HDMI 1=1920x1080;[x]"), "HDMI_1_1920x1080__x_");
  EXPECT_EQ(core::CalibrationKey(""), "unknown");
}

}  // namespace
