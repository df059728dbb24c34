#pragma once
// What a window system reports of a monitor, and the one rule by which the ruler names it for
// its calibration and takes its physical size from that report (MonitorFacts,
// core/measure/units.h). Each front-end only gathers the report.

#include <cstdint>
#include <string>

#include "core/base/geometry.h"
#include "core/measure/units.h"

namespace core {

// A size in millimetres that the system reports, and the device pixels it covers.
struct ReportedSize {
  Rect pixels;
  Size millimetres;
};

struct MonitorReport {
  // The monitor's EDID as the system hands it over; empty where there is none.
  std::string edid;
  // The name of the connection that shows it: "DISPLAY1" (a Windows display device), "HDMI-1"
  // (an X output).
  std::string connection;
  // Its place on the desktop, in device pixels.
  Rect bounds;
  // Its width in millimetres as the user gave it (X: a monitor of the user's own); 0 where not.
  int32_t userWidthMillimetres = 0;
  // The size the system keeps for the connection, read from the monitor and corrected where the
  // monitor is known to report it wrong (X: the RandR output's, over its CRTC's own pixels).
  ReportedSize connectionSize;
  // A size the system reports for the whole device that shows the monitor (Windows: the display
  // device context's; X: the screen's), which says something of the monitor only where the
  // device shows nothing else.
  ReportedSize deviceSize;
};

// The monitor's id: its EDID's maker, product and serial, else its connection's name and its
// resolution. Its reported pixels per metre from the first of: the user's width, the
// connection's size, the EDID's picture size, the device's size; 0 where none is given. The
// scale is the window system's, left at 1 here.
MonitorFacts FactsOf(const MonitorReport& report);

// Device pixels per metre over a reported size; 0 where a side is missing. A monitor turned on
// its side often reports the size it has upright: the longer side in pixels is then taken as
// the longer side in millimetres.
double PixelsPerMetreOf(const ReportedSize& size);

}  // namespace core
