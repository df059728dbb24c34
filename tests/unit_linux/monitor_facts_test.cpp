// What the Linux front-end hands the monitor rule (core/measure/monitor_report.h) of what X
// reports; the rule itself is tested in tests/unit/monitor_report_test.cpp.
#include "linux/monitor_facts.h"

#include <gtest/gtest.h>

#include "tests/unit/support/edid_block.h"

namespace {

using linuxui::ScreenReport;
using linuxui::XMonitorReport;

TEST(MonitorFacts, SizeAndNameFromWhatTheServerReports) {
  // A rectangle in pixels, then a size in millimetres: 1024 pixels over 271 mm is 3778.6 pixels
  // per metre.
  const ScreenReport xvfb96{{0, 0, 1024, 768}, {271, 203}};
  const ScreenReport wide{{0, 0, 3840, 1080}, {1016, 286}};
  struct Case {
    const char* what;
    XMonitorReport monitor;
    ScreenReport screen;
    const char* id;
    double pixelsPerMetre;
  };
  // A width in millimetres follows the monitor's name, and 0 there means that none is given. Where
  // it is set it decides the density: 640 pixels over 160 mm is 4000 per metre, though the
  // screen's own size would give 3778.6. An id without an EDID ends in the monitor's size in
  // pixels, even where the density comes from the output's 1280 pixels over 480 mm.
  const Case cases[] = {
      {"Xvfb: the output reports no size, the monitor is the whole screen",
       {{0, 0, 1024, 768}, true, "screen", 0, "screen", "", {}},
       xvfb96,
       "screen-1024x768",
       1024 / 0.271},
      {"an output with its size and EDID: the screen's size counts for nothing",
       {{0, 0, 1920, 1080},
        true,
        "DP-1",
        0,
        "DP-1",
        testing_support::EdidBlock{"DEL", 0xA0B4, 1}.Bytes(),
        {{0, 0, 1920, 1080}, {527, 296}}},
       wide,
       "DEL-A0B4-1",
       1920 / 0.527},
      {"the output's own pixels, not the monitor's, give its density",
       {{1920, 0, 3840, 1080},
        false,
        "HDMI-1",
        0,
        "HDMI-1",
        "",
        {{1920, 0, 3200, 1024}, {480, 384}}},
       wide,
       "HDMI-1-1920x1080",
       1280 / 0.480},
      {"a monitor the user defined over an output: the size the user gave",
       {{0, 0, 640, 768}, true, "m0", 160, "screen", "", {}},
       xvfb96,
       "screen-640x768",
       640 / 0.160},
      {"a monitor the user defined with no output: its own name",
       {{640, 0, 1024, 768}, false, "m1", 96, "", "", {}},
       xvfb96,
       "m1-384x768",
       384 / 0.096},
  };
  for (const Case& c : cases) {
    // The scale is the caller's and must come through unchanged for each kind of monitor, so one
    // value serves all the cases.
    const core::MonitorFacts facts = linuxui::FactsOf(c.monitor, c.screen, 1.5);
    EXPECT_EQ(facts.id, c.id) << c.what;
    EXPECT_DOUBLE_EQ(facts.reportedPixelsPerMetre, c.pixelsPerMetre) << c.what;
    EXPECT_EQ(facts.scale, 1.5) << c.what;
  }
}

}  // namespace
