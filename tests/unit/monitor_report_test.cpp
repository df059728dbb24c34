// What the Windows front-end makes of a monitor's EDID and device names, which needs nothing of
// Windows to be tested.
#include "win32/ui/monitor_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

TEST(EnumPathOfInterface, TakesTheDeviceInstanceOutOfAMonitorsInterfaceName) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"\\\\?\\DISPLAY#DELA0B1#5&2d2b3c0&0&UID4352#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}",
       L"DISPLAY\\DELA0B1\\5&2d2b3c0&0&UID4352"},
      // Wine's, for a monitor without an EDID.
      {L"\\\\?\\DISPLAY#Default_Monitor#0000&0000#{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}",
       L"DISPLAY\\Default_Monitor\\0000&0000"},
      // What older systems give without EDD_GET_DEVICE_INTERFACE_NAME.
      {L"MONITOR\\Default_Monitor\\{4D36E96E-E325-11CE-BFC1-08002BE10318}\\0000", L""},
      {L"", L""},
      {L"\\\\?\\DISPLAY#DELA0B1{e6f07b5f}", L""},
      {L"\\\\?\\DISPLAY#DELA0B1#{e6f07b5f}", L""},
      {L"\\\\?\\DISPLAY##1#{e6f07b5f}", L""},
      {L"\\\\?\\DISPLAY#..\\..\\Software#1#{e6f07b5f}", L""},
      {L"\\\\?\\DISPLAY#A#B#C#{e6f07b5f}", L""},
  };
  for (const auto& [name, path] : cases) {
    EXPECT_EQ(ui::EnumPathOfInterface(name), path);
  }
}

TEST(DeviceMonitorId, IsTheDevicesNameAndResolution) {
  EXPECT_EQ(ui::DeviceMonitorId("\\\\.\\DISPLAY1", 1024, 768), "DISPLAY1-1024x768");
  EXPECT_EQ(ui::DeviceMonitorId("\\\\.\\DISPLAY12", 2560, 1440), "DISPLAY12-2560x1440");
}

TEST(ReportedPixelsPerMetre, IsTheWidthInPixelsOverTheWidthInMetres) {
  struct Case {
    int32_t width, height, widthMm, heightMm;
    double expected;
  };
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
    EXPECT_DOUBLE_EQ(ui::ReportedPixelsPerMetre(c.width, c.height, c.widthMm, c.heightMm),
                     c.expected)
        << c.width << "x" << c.height << " over " << c.widthMm << "x" << c.heightMm;
  }
}

}  // namespace
