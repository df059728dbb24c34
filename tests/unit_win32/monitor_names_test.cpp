// Where the Windows front-end finds a monitor's EDID and what it names the monitor's
// connection, which needs nothing of Windows to be tested.
#include "win32/ui/monitor_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/measure/monitor_report.h"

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

TEST(DisplayDeviceConnection, NamesAMonitorWithoutAnEdidByTheDevicesNameAndResolution) {
  const auto id = [](const char* device, int32_t width, int32_t height) {
    core::MonitorReport report;
    report.connection = ui::DisplayDeviceConnection(device);
    report.bounds = {0, 0, width, height};
    return core::FactsOf(report).id;
  };
  EXPECT_EQ(id("\\\\.\\DISPLAY1", 1024, 768), "DISPLAY1-1024x768");
  EXPECT_EQ(id("\\\\.\\DISPLAY12", 2560, 1440), "DISPLAY12-2560x1440");
}

}  // namespace
