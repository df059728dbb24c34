/*
 * Decides where a screen picture is taken from, words the reason when there is none, and cuts one
 * monitor's part out of a whole-desktop picture. The functions share no state and depend only on
 * their arguments.
 */
#include "core/measure_tool/screen_picture.h"

#include <algorithm>
#include <cstdint>

namespace core {

PictureSource PictureSourceFor(bool hasXServer, bool xServerIsXWayland, bool hasWaylandDisplay) {
  if (hasXServer) {
    return xServerIsXWayland ? PictureSource::kScreenshotPortal : PictureSource::kXServer;
  }
  // With neither display present the answer is still the X server.
  return hasWaylandDisplay ? PictureSource::kScreenshotPortal : PictureSource::kXServer;
}

std::string WhyNoPicture(NoPicture reason) {
  const char* why = "";
  switch (reason) {
    case NoPicture::kXServerGivesNone:
      why = "the X server gives no pixels of the screen";
      break;
    case NoPicture::kPortalNotRunning:
      why = "the desktop's screenshot portal is not running";
      break;
    case NoPicture::kPortalHasNoScreenshot:
      why = "the desktop's portal takes no screenshots";
      break;
    case NoPicture::kPortalFailed:
      why = "the desktop's screenshot portal failed";
      break;
    case NoPicture::kRefused:
      why = "the screenshot was refused";
      break;
    case NoPicture::kCancelled:
      why = "the screenshot was cancelled";
      break;
    case NoPicture::kNoAnswer:
      why = "the desktop's screenshot portal did not answer";
      break;
    case NoPicture::kUnreadable:
      why = "the desktop's screenshot cannot be read";
      break;
  }
  return std::string("No screen picture on this desktop: ") + why;
}

namespace {

// `v` of `from` pixels as a place among `to` pixels, rounded to the nearest (halves up).
int32_t Proportional(int32_t v, int32_t from, int32_t to) {
  if (from == to) return v;
  // Multiplied in 64 bits, since the product of two pixel counts can exceed 32.
  const int64_t scaled = static_cast<int64_t>(v) * to;
  const int64_t half = from / 2;
  // Division truncates towards zero, so a negative value is rounded as its positive twin and
  // negated: -3 from 2 to 1 gives -2.
  return static_cast<int32_t>(scaled >= 0 ? (scaled + half) / from : -((-scaled + half) / from));
}

}  // namespace

Rect MonitorInDesktopPicture(const Rect& monitor, const Rect& desktop, Size picture) {
  // Also keeps the divisors below above zero.
  if (desktop.IsEmpty() || picture.width <= 0 || picture.height <= 0) return {};
  const int32_t dw = desktop.Width(), dh = desktop.Height();
  // Edges are scaled, not widths, so adjoining monitors still meet: 1920 to 3840 of a 3840 desktop
  // becomes 960 to 1920 in a 1920 picture.
  Rect r{Proportional(monitor.left - desktop.left, dw, picture.width),
         Proportional(monitor.top - desktop.top, dh, picture.height),
         Proportional(monitor.right - desktop.left, dw, picture.width),
         Proportional(monitor.bottom - desktop.top, dh, picture.height)};
  r = Intersect(r, {0, 0, picture.width, picture.height});
  return r.IsEmpty() ? Rect{} : r;
}

}  // namespace core
