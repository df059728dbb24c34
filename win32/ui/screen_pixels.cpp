#include "win32/ui/screen_pixels.h"

#include <algorithm>

#include "win32/ui/clipboard.h"
#include "win32/ui/dib_surface.h"
#include "win32/ui/screen.h"

namespace ui {
namespace {

HMONITOR MonitorHolding(core::Point point) {
  return MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
}

}  // namespace

core::Point PointerOnScreen() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return {p.x, p.y};
}

core::Rect MonitorRectAt(core::Point point) {
  const core::Rect whole = MonitorArea(MonitorHolding(point));
  return whole.IsEmpty() ? VirtualScreen() : whole;
}

core::Rect VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int32_t PointerShapeSizeAt(core::Point point) {
  return MetricForDpi(SM_CXCURSOR, MonitorDpi(MonitorHolding(point)));
}

core::Point OntoMonitor(core::Point point) {
  const core::Rect m = MonitorRectAt(point);
  if (m.IsEmpty()) return point;
  return {std::clamp(point.x, m.left, m.right - 1), std::clamp(point.y, m.top, m.bottom - 1)};
}

core::PixelImage ScreenPixels(const core::Rect& area) {
  core::PixelImage image;
  DibSurface surface(area.Width(), area.Height());
  if (!surface.Valid()) return image;
  const WindowDc screen(nullptr);
  // CAPTUREBLT: what the user sees, windows that blend with what lies behind them included.
  if (!screen.get() || !BitBlt(surface.Dc(), 0, 0, area.Width(), area.Height(), screen.get(),
                               area.left, area.top, SRCCOPY | CAPTUREBLT)) {
    return image;
  }
  GdiFlush();
  image.width = area.Width();
  image.height = area.Height();
  const uint32_t* bits = surface.Pixels();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  std::transform(bits, bits + image.pixels.size(), image.pixels.begin(),
                 [](uint32_t p) { return p & 0xFFFFFFu; });
  return image;
}

void ScreenReader::CopyText(const std::string& text) {
  SetClipboardText(owner_, text);
}

}  // namespace ui
