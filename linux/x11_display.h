#pragma once
// The X server behind Qt's xcb platform, asked directly where the ruler needs device pixels
// that Qt's scaled coordinates cannot express: monitors and their work areas.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/base/geometry.h"
#include "core/measure/monitor_report.h"

struct xcb_connection_t;
class QWidget;

namespace linuxui {

// A reply of the X server as xcb gives it, freed when it goes.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct Monitor {
  core::Rect bounds;    // device pixels, screen coordinates
  core::Rect workArea;  // the part that docks and panels leave free
  bool primary = false;
};

// What the X server reports of one monitor (a RandR monitor: one output, several outputs that
// show one picture, or a part of the screen that the user named with xrandr --setmonitor).
struct XMonitorReport {
  core::Rect bounds;  // device pixels, screen coordinates
  bool primary = false;
  std::string name;  // the monitor's own name, which the server or the user gave it
  // The width in millimetres that the user gave a monitor of their own; 0 for the server's own
  // monitors, whose size the server makes up where its output reports none.
  int32_t definedMillimetres = 0;
  // Its first output: name, EDID property (empty where there is none), and the size of its
  // picture in millimetres (0 where it reports none) over its CRTC's pixels.
  std::string outputName;
  std::string edid;
  core::ReportedSize output;
};

// The X screen: the whole root window, and its size in millimetres as the server reports it.
struct ScreenReport {
  core::Rect bounds;
  core::Size millimetres;
};

// The X connection that Qt uses, or null when Qt runs on another platform.
xcb_connection_t* XConnection();
unsigned RootWindow();

// The monitors, the primary one first. Never empty while X is there: without monitor
// information the whole root window counts as one.
std::vector<Monitor> Monitors();

// The monitors as Monitors() lists them, each with all that it reports of itself (a few more
// round trips to the server per monitor), and the screen as it was when the connection was
// made (RandR's notices tell of later changes).
std::vector<XMonitorReport> MonitorReports();
ScreenReport XScreenReport();
// The root window's bounds now (RandR may have resized it since the connection was made).
core::Rect RootBounds();

// Whether the X server is XWayland, which serves X programs on a Wayland desktop and sees only
// their windows. Asked once.
bool IsXWayland();

// The monitor that holds most of `window`, or the nearest one when it is on none.
Monitor MonitorOf(const core::Rect& window);
Monitor PrimaryMonitor();

// Names the program's desktop entry (QGuiApplication::desktopFileName()) on the window, which
// Qt's xcb platform leaves out: _KDE_NET_WM_DESKTOP_FILE for KWin, _GTK_APPLICATION_ID for
// GNOME's mutter. By it a desktop matches the window to the entry, also on XWayland.
void NameDesktopEntry(QWidget& window);

// Takes `_NET_WM_WINDOW_OPACITY` off the window. Qt writes full opacity as a property too
// (0xffffffff); an opaque window carries none, as it had before its opacity ever changed.
void RemoveWindowOpacity(QWidget& window);

// Hands the window to the window manager's interactive move, or resize from one edge, which
// follows the pointer until the left button is released (_NET_WM_MOVERESIZE). `from` is where
// the pointer was pressed, in device pixels on the screen; nothing starts if the left button is
// no longer down.
enum class MoveResize { kMove, kSizeRight, kSizeBottom };
void StartWindowManagerMoveResize(QWidget& window, MoveResize how, core::Point from);

}  // namespace linuxui
