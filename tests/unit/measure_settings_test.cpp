// The measure part's keys in the settings file: the unit, and each monitor's calibration.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/measure/measure_part.h"

namespace {

TEST(UnitSettingTest, ReadsTheUnitOrPixels) {
  struct Case {
    const char* file;
    core::Unit unit;
  };
  // Spaces around the key and the value are ignored, and so is the case of the value. An unknown
  // unit such as "mm", an empty value, a bare number or a key in another section gives pixels.
  const Case cases[] = {
      {"", core::Unit::kPixels},
      {"[Global]\r\nStyle=1\r\n", core::Unit::kPixels},
      {"[Global]\r\nUnit=cm\r\n", core::Unit::kCentimeters},
      {"[Global]\r\nUnit = lpx \r\n", core::Unit::kLogicalPixels},
      {"[Global]\r\nUnit=%\r\n", core::Unit::kPercent},
      {"[Global]\r\nUnit=IN\r\n", core::Unit::kInches},
      {"[Global]\r\nUnit=mm\r\n", core::Unit::kPixels},
      {"[Global]\r\nUnit=\r\n", core::Unit::kPixels},
      {"[Global]\r\nUnit=2\r\n", core::Unit::kPixels},
      {"[Other]\r\nUnit=cm\r\n", core::Unit::kPixels},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ReadUnit(core::IniDocument::Parse(c.file)), c.unit) << c.file;
  }
}

// Device pixels per metre, whole: anything else, or a monitor no one has, counts as none.
TEST(CalibrationSettingTest, ReadsPlausibleCalibrationsOnly) {
  struct Case {
    const char* value;
    std::optional<int32_t> read;
  };
  // The accepted range runs from 1969 to 39370, both included; 1968 and 39371 lie one step outside
  // it. A value out of range is dropped, not moved to the nearest limit.
  const Case cases[] = {
      {"3779", 3779},           {"1969", 1969},
      {"39370", 39370},         {"0", std::nullopt},
      {"-3779", std::nullopt},  {"1968", std::nullopt},
      {"39371", std::nullopt},  {"abc", std::nullopt},
      {"3779.5", std::nullopt}, {"99999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto doc = core::IniDocument::Parse(std::string("[Calibration]\r\nDEL-1=") + c.value);
    EXPECT_EQ(core::ReadCalibration(doc, "DEL-1"), c.read) << c.value;
    // A monitor without a key of its own gets nothing, even when another monitor's calibration is
    // valid.
    EXPECT_EQ(core::ReadCalibration(doc, "DEL-2"), std::nullopt);
  }
}

TEST(CalibrationSettingTest, WritesOneKeyAMonitorAndKeepsTheRest) {
  // The document starts with a comment, an unreadable value for DEL-1 and another monitor's key,
  // to show what a write replaces and what it leaves alone.
  auto doc = core::IniDocument::Parse(
      "; mine\r\n[Global]\r\nStyle=2\r\n[Calibration]\r\nDEL-1=abc\r\nHDMI-1_1920x1080=4000\r\n");
  core::WriteCalibration(doc, "DEL-1", 3779);
  core::WriteCalibration(doc, "eDP 1", 5000);
  core::WriteUnit(doc, core::Unit::kPercent);
  // DEL-1 is replaced where it stood, and new keys go to the end of their own section. The space
  // in "eDP 1" becomes an underscore in its key.
  EXPECT_EQ(doc.Serialize(),
            "; mine\r\n[Global]\r\nStyle=2\r\nUnit=%\r\n[Calibration]\r\nDEL-1=3779\r\n"
            "HDMI-1_1920x1080=4000\r\neDP_1=5000\r\n");
}

}  // namespace
