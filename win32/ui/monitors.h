#pragma once
// What each monitor tells of itself (core::MonitorFacts): its identity and physical size from
// its EDID, else from its display device, and its scale. Reading the EDID means the registry,
// so what was read is kept per monitor and place; the scale is asked afresh each time, since
// the user may change it while the monitor stays where it is.

#include <vector>

#include "core/base/geometry.h"
#include "core/measure/units.h"
#include "win32/ui/win.h"

namespace ui {

class MonitorFactsCache {
 public:
  // The monitor that holds most of the window, or the nearest one when it is on none.
  core::MonitorFacts Of(HWND window);
  // The monitor that holds the point (screen coordinates), or the nearest one.
  core::MonitorFacts At(core::Point point);
  // The displays changed: monitors may have been swapped behind the same handles and places.
  void Forget() { entries_.clear(); }

 private:
  struct Entry {
    HMONITOR monitor;
    core::Rect rect;
    core::MonitorFacts facts;  // without the scale
  };
  core::MonitorFacts OfMonitor(HMONITOR monitor);

  std::vector<Entry> entries_;
};

}  // namespace ui
