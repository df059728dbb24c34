// The one rule by which both front-ends name a monitor and take its size from what the window
// system reports of it.
#include "core/measure/monitor_report.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/unit/support/edid_block.h"

namespace {

using core::MonitorReport;
using core::ReportedSize;
using Edid = testing_support::EdidBlock;

// The id comes from the EDID if it can be read, else from the name and the monitor's resolution.
// The density is settled separately: the output's size comes before the EDID's picture, and that
// before the size of the whole screen or display device.
TEST(MonitorReport, NamesAndSizesAMonitorByTheFirstThingItReports) {
  // X screens: Xvfb's at 96 and 144 pixels per inch, and one under two monitors side by side.
  const ReportedSize xvfb96{{0, 0, 1024, 768}, {271, 203}};
  const ReportedSize xvfb144{{0, 0, 1024, 768}, {181, 135}};
  // This is 96 pixels per inch: 3840 / 96 * 25.4 = 1016 mm. Used by mistake for one of the two
  // monitors, it would give a plausible density instead of the expected one.
  const ReportedSize wide{{0, 0, 3840, 1080}, {1016, 286}};
  struct Case {
    const char* what;
    MonitorReport report;
    const char* id;
    // 0 means that no size was found, not a measured density.
    double pixelsPerMetre;
  };
  // The reports are filled by position: EDID bytes, name, monitor rectangle, the width in
  // millimetres the user gave (0 for none), the output's size, then the screen's or device's. The
  // screen's size serves only where its rectangle is the monitor's own. For the output narrower
  // than its monitor, 3200 - 1920 = 1280 pixels lie over 480 mm; dividing the monitor's 1920 would
  // overstate the density.
  const Case cases[] = {
      {"Xvfb: the output reports no size, the monitor is the whole screen",
       {"", "screen", {0, 0, 1024, 768}, 0, {}, xvfb96},
       "screen-1024x768",
       1024 / 0.271},
      {"the same at 144 pixels per inch",
       {"", "screen", {0, 0, 1024, 768}, 0, {}, xvfb144},
       "screen-1024x768",
       1024 / 0.181},
      {"an output with its size and EDID: the screen's size counts for nothing",
       {Edid{"DEL", 0xA0B4, 1}.Bytes(),
        "DP-1",
        {0, 0, 1920, 1080},
        0,
        {{0, 0, 1920, 1080}, {527, 296}},
        wide},
       "DEL-A0B4-1",
       1920 / 0.527},
      {"the output's own pixels, not the monitor's, give its density",
       {"", "HDMI-1", {1920, 0, 3840, 1080}, 0, {{1920, 0, 3200, 1024}, {480, 384}}, wide},
       "HDMI-1-1920x1080",
       1280 / 0.480},
      {"an output of no size beside another: nothing",
       {"", "HDMI-1", {1920, 0, 3840, 1080}, 0, {{1920, 0, 3840, 1080}, {}}, wide},
       "HDMI-1-1920x1080",
       0},
      {"a monitor the user defined over an output: the size the user gave",
       {"", "screen", {0, 0, 640, 768}, 160, {}, xvfb96},
       "screen-640x768",
       640 / 0.160},
      {"a monitor the user defined with no output",
       {"", "m1", {640, 0, 1024, 768}, 96, {}, xvfb96},
       "m1-384x768",
       384 / 0.096},
      {"an EDID that is no EDID block: the connection's name",
       {"garbage", "screen", {0, 0, 1024, 768}, 0, {}, xvfb96},
       "screen-1024x768",
       1024 / 0.271},
      {"Windows: the EDID's picture before the display device's size",
       {Edid{"DEL", 0xA0B4, 0, nullptr, 0, 0, 527, 296}.Bytes(),
        "DISPLAY1",
        {0, 0, 1920, 1080},
        0,
        {},
        {{0, 0, 1920, 1080}, {508, 286}}},
       "DEL-A0B4",
       1920 / 0.527},
      {"an EDID without a size leaves it to the device",
       {Edid{}.Bytes(), "DISPLAY1", {0, 0, 1920, 1080}, 0, {}, {{0, 0, 1920, 1080}, {508, 286}}},
       "DEL-A0B4",
       1920 / 0.508},
      {"the output's size, which X corrects, before the EDID's",
       {Edid{"DEL", 0xA0B4, 0, nullptr, 60, 34}.Bytes(),
        "DP-1",
        {0, 0, 1920, 1080},
        0,
        {{0, 0, 1920, 1080}, {527, 296}},
        {}},
       "DEL-A0B4",
       1920 / 0.527},
      {"an output of no size: the EDID's picture",
       {Edid{"DEL", 0xA0B4, 0, nullptr, 60, 34}.Bytes(),
        "DP-1",
        {1920, 0, 3840, 1080},
        0,
        {{1920, 0, 3840, 1080}, {}},
        wide},
       "DEL-A0B4",
       1920 / 0.600},
      {"an output turned on its side that reports its upright size",
       {"", "DP-1", {0, 0, 1080, 1920}, 0, {{0, 0, 1080, 1920}, {527, 296}}, {}},
       "DP-1-1080x1920",
       1080 / 0.296},
  };
  for (const Case& c : cases) {
    const core::MonitorFacts facts = core::FactsOf(c.report);
    EXPECT_EQ(facts.id, c.id) << c.what;
    EXPECT_DOUBLE_EQ(facts.reportedPixelsPerMetre, c.pixelsPerMetre) << c.what;
    // No report changes the scale, whatever density it yields.
    EXPECT_EQ(facts.scale, 1.0) << c.what;
  }
}

// The sides in millimetres are swapped when the pixels are taller than wide and the millimetres
// are not, or the reverse. So 1080x1920 over 527x296 divides 1080 by 0.296, not by 0.527.
TEST(MonitorReport, PixelsPerMetreIsTheWidthInPixelsOverTheWidthInMetres) {
  struct Case {
    int32_t width, height, widthMm, heightMm;
    double expected;
  };
  // A zero on either side in millimetres makes the whole size unknown, even when the width alone
  // could be divided: 1920x1080 over 527x0 gives 0. The zero width also keeps the division from
  // yielding infinity.
  const Case cases[] = {
      {1024, 768, 271, 203, 1024 / 0.271},  // Wine at 96 pixels per inch
      {1920, 1080, 527, 296, 1920 / 0.527},
      {1080, 1920, 527, 296, 1080 / 0.296},  // turned on its side
      {1920, 1080, 296, 527, 1920 / 0.527},  // a report of the upright size of a turned one
      {1024, 1024, 300, 200, 1024 / 0.300},  // square: nothing to turn
      {1920, 1080, 0, 296, 0},
      {1920, 1080, 527, 0, 0},
      {0, 1080, 527, 296, 0},
  };
  for (const Case& c : cases) {
    // The comparison allows a few units of rounding, since dividing by metres and scaling from
    // millimetres may differ in the last bits.
    EXPECT_DOUBLE_EQ(core::PixelsPerMetreOf({{0, 0, c.width, c.height}, {c.widthMm, c.heightMm}}),
                     c.expected)
        << c.width << "x" << c.height << " over " << c.widthMm << "x" << c.heightMm;
  }
}

}  // namespace
