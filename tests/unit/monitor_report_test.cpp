// What the Windows front-end makes of a monitor's EDID and device names, which needs nothing of
// Windows to be tested.
#include "win32/ui/monitor_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// A 128-byte base block: the header, maker "DEL", product 0xA0B1, numeric serial 0x01020304,
// 53 x 30 cm in the basic block, and a first detailed timing of 527 x 296 mm.
std::string DellEdid() {
  std::string e(128, '\0');
  const std::string header("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
  e.replace(0, 8, header);
  // D=4, E=5, L=12: 00100 00101 01100 behind a zero bit.
  const unsigned maker = (4 << 10) | (5 << 5) | 12;
  const std::pair<size_t, unsigned> bytes[] = {
      {8, maker >> 8},
      {9, maker & 0xFF},
      {10, 0xB1},
      {11, 0xA0},
      {12, 0x04},
      {13, 0x03},
      {14, 0x02},
      {15, 0x01},
      {21, 53},
      {22, 30},
      // Pixel clock, then 527 = 0x20F and 296 = 0x128 split over bytes 66, 67 and 68.
      {54, 0x02},
      {55, 0x3A},
      {66, 0x0F},
      {67, 0x28},
      {68, 0x21}};
  for (const auto& [at, value] : bytes) e[at] = static_cast<char>(value);
  return e;
}

void SetSerialDescriptor(std::string& edid, size_t at, const std::string& text) {
  edid.replace(at, 5, std::string("\x00\x00\x00\xFF\x00", 5));
  std::string padded = text + "\n";
  padded.resize(13, ' ');
  edid.replace(at + 5, 13, padded);
}

TEST(ParseEdid, NamesTheModelAndSerialAndGivesTheSizeInMillimetres) {
  struct Case {
    const char* name;
    void (*change)(std::string&);
    const char* id;
    int32_t widthMm, heightMm;
  };
  const Case cases[] = {
      {"numeric serial, detailed timing", [](std::string&) {}, "DELA0B1-16909060", 527, 296},
      {"a serial descriptor beats the number",
       [](std::string& e) { SetSerialDescriptor(e, 90, "CN0-4K 7\x01;X"); }, "DELA0B1-CN0-4K7X",
       527, 296},
      {"no serial at all", [](std::string& e) { e.replace(12, 4, std::string(4, '\0')); },
       "DELA0B1", 527, 296},
      {"no detailed timing: whole centimetres", [](std::string& e) { e[54] = e[55] = '\0'; },
       "DELA0B1-16909060", 530, 300},
      {"a timing without a size: whole centimetres",
       [](std::string& e) { e[66] = e[67] = e[68] = '\0'; }, "DELA0B1-16909060", 530, 300},
      {"a projector gives no size",
       [](std::string& e) {
         e[54] = e[55] = '\0';
         e[22] = '\0';
       },
       "DELA0B1-16909060", 0, 0},
      {"a maker's letter out of range", [](std::string& e) { e[8] = e[9] = '\0'; },
       "___A0B1-16909060", 527, 296},
  };
  for (const Case& c : cases) {
    std::string edid = DellEdid();
    c.change(edid);
    const auto report = ui::ParseEdid(edid);
    ASSERT_TRUE(report) << c.name;
    EXPECT_EQ(report->id, c.id) << c.name;
    EXPECT_EQ(report->widthMm, c.widthMm) << c.name;
    EXPECT_EQ(report->heightMm, c.heightMm) << c.name;
  }
  // Extension blocks after the base block change nothing.
  EXPECT_EQ(ui::ParseEdid(DellEdid() + std::string(128, '\x02'))->id, "DELA0B1-16909060");
}

TEST(ParseEdid, RefusesWhatIsNoEdid) {
  const std::string edid = DellEdid();
  std::string badHeader = edid;
  badHeader[3] = '\0';
  for (const std::string& bytes : {std::string(), edid.substr(0, 127), badHeader}) {
    EXPECT_FALSE(ui::ParseEdid(bytes)) << bytes.size() << " bytes";
  }
}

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
