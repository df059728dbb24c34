#pragma once
// The screen as the ruler sees it: work areas and scale.

#include "core/base/geometry.h"
#include "win32/ui/win.h"

namespace ui {

// The work area (the monitor without the taskbar and other docked bars) of the monitor that
// holds most of the window, or the nearest one when it is on none.
core::Rect WorkAreaOf(HWND hwnd);
// The whole rectangle of that monitor.
core::Rect MonitorOf(HWND hwnd);
// A monitor's whole rectangle; empty for no monitor.
core::Rect MonitorArea(HMONITOR monitor);
// The work area of the primary monitor.
core::Rect PrimaryWorkArea();
// Pixels per inch of the primary display.
int PrimaryScreenDpi();
// Pixels per inch of the screen a window is on, or `fallback` where the system cannot tell.
int WindowDpi(HWND hwnd, int fallback);
// Pixels per inch of a monitor where the system scales each monitor on its own, else of the
// whole screen.
int MonitorDpi(HMONITOR monitor);
// A system metric (icon sizes, say) as a screen of `dpi` pixels per inch wants it.
int MetricForDpi(int index, int dpi);

}  // namespace ui
