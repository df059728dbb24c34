#pragma once
// Where the measure tool's still picture of a monitor comes from, which part of a picture of the
// whole desktop shows that monitor, and what the user is told when no picture can be had.

#include <string>

#include "core/base/geometry.h"

namespace core {

enum class PictureSource {
  kXServer,           // the X root window's pixels
  kScreenshotPortal,  // a screenshot of the whole desktop from the desktop's portal
};

// On a Wayland desktop the X server (XWayland) holds the windows of X programs only, and its
// root window shows nothing of the others: the picture must come from the desktop itself. That
// is the case when the X server is XWayland, and when the program has no X server at all but a
// Wayland display. A real X server always shows the whole screen.
PictureSource PictureSourceFor(bool hasXServer, bool xServerIsXWayland, bool hasWaylandDisplay);

// Why no picture could be had.
enum class NoPicture {
  kXServerGivesNone,       // the root window cannot be read, or not in a format we read
  kPortalNotRunning,       // nobody owns the portal's name on the session bus (or no bus)
  kPortalHasNoScreenshot,  // the portal runs but offers no screenshots (no backend for them)
  kPortalFailed,           // the portal answered the call with an error
  kRefused,                // the portal, or the user, said no
  kCancelled,              // the user closed the portal's dialog
  kNoAnswer,               // no answer in time
  kUnreadable,             // the portal's file is not a picture we can read, or is too small
};

// The plain sentence shown to the user, "No screen picture on this desktop: " and the reason.
std::string WhyNoPicture(NoPicture reason);

// The part of a picture of the whole desktop (`picture` pixels) that shows `monitor`, both in
// the desktop's device pixels with `desktop` its bounds. A screenshot portal may give the
// desktop at another size than the X server's (a compositor that scales XWayland's pixels):
// then each edge moves in proportion, rounded to the nearest pixel. Clipped to the picture;
// empty where nothing of the monitor is in it.
Rect MonitorInDesktopPicture(const Rect& monitor, const Rect& desktop, Size picture);

}  // namespace core
