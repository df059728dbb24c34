// What the measure tool writes of a span: in the ruler's unit by the monitor's calibration,
// with the pixels beside it.
#include "core/measure_tool/span_label.h"

#include <gtest/gtest.h>

#include <string>

#include "core/measure/measure_part.h"
#include "core/settings/ini_document.h"

namespace {

using core::SpanScale;
using core::Unit;

constexpr double kPerCmAt96 = 96 / 2.54;  // device pixels per centimetre at 96 pixels per inch

TEST(SpanLabelTest, InEachUnit) {
  struct Case {
    core::Size pixels;
    SpanScale scale;
    const char* label;
  };
  const Case cases[] = {
      {{240, 36}, {Unit::kPixels, 1, 1}, "240 \xC3\x97 36 px"},
      {{240, 36},
       {Unit::kCentimeters, kPerCmAt96, kPerCmAt96},
       "6.35 \xC3\x97 0.95 cm (240 \xC3\x97 36 px)"},
      {{240, 36}, {Unit::kInches, 96, 96}, "2.50 \xC3\x97 0.38 in (240 \xC3\x97 36 px)"},
      {{240, 36},
       {Unit::kPoints, 96.0 / 72, 96.0 / 72},
       "180.0 \xC3\x97 27.0 pt (240 \xC3\x97 36 px)"},
      {{241, 36}, {Unit::kLogicalPixels, 1.5, 1.5}, "160.7 \xC3\x97 24 lpx (241 \xC3\x97 36 px)"},
      // Percent of the ruler's length, as the ruler's scale counts it: a ruler 500 long.
      {{240, 36}, {Unit::kPercent, 5, 5}, "48.0 \xC3\x97 7.2 % (240 \xC3\x97 36 px)"},
      {{1, 1},
       {Unit::kCentimeters, kPerCmAt96, kPerCmAt96},
       "0.03 \xC3\x97 0.03 cm (1 \xC3\x97 1 px)"},
      // A unit whose size is not known is no unit to write in.
      {{240, 36}, {Unit::kCentimeters, 0, kPerCmAt96}, "240 \xC3\x97 36 px"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::SpanLabel(c.pixels, c.scale), c.label);
}

TEST(SpanLabelTest, EachAxisInItsOwnPixelsPerUnit) {
  // Pixels twice as tall as they are wide: 48 pixels down are as long as 96 across.
  EXPECT_EQ(core::SpanLabel({96, 48}, {Unit::kCentimeters, kPerCmAt96, kPerCmAt96 / 2}),
            "2.54 \xC3\x97 2.54 cm (96 \xC3\x97 48 px)");
}

class NoMeasureWindow : public core::MeasureWindow {
 public:
  core::MonitorFacts RulerMonitorFacts() const override { return {}; }
  void SetCalibrationView(const core::CalibrationView&) override {}
  core::Size CalibrationSize() const override { return {}; }
  void ShowCalibration(core::Point, bool) override {}
  void HideCalibration() override {}
  std::string CalibrationText() const override { return {}; }
  core::LengthUnit CalibrationUnit() const override { return core::LengthUnit::kCentimeters; }
};

// Two monitors side by side, one calibrated at 50 pixels per centimetre, the other measured by
// what it reports (40 pixels per centimetre): a span reads by the monitor it was found on.
TEST(SpanLabelTest, ByTheCalibrationOfTheMonitorMeasured) {
  NoMeasureWindow window;
  core::MeasurePart measure(window, [] { return core::RulerSpot{}; });
  measure.ReadSettings(
      core::IniDocument::Parse("[Global]\r\nUnit=cm\r\n[Calibration]\r\nLEFT-1=5000\r\n"));
  const core::MonitorFacts left{"LEFT-1", 1.0, 4000};
  const core::MonitorFacts right{"RIGHT-2", 1.0, 4000};
  EXPECT_EQ(core::SpanLabel({100, 50}, core::SpanScaleOn(measure, left, 500)),
            "2.00 \xC3\x97 1.00 cm (100 \xC3\x97 50 px)");
  EXPECT_EQ(core::SpanLabel({100, 50}, core::SpanScaleOn(measure, right, 500)),
            "2.50 \xC3\x97 1.25 cm (100 \xC3\x97 50 px)");
  measure.SetUnit(Unit::kPixels);
  EXPECT_EQ(core::SpanLabel({100, 50}, core::SpanScaleOn(measure, left, 500)),
            "100 \xC3\x97 50 px");
}

}  // namespace
