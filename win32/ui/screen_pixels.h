#pragma once
// The whole screen as the loupe reads it: where the pointer is, the monitors' rectangles, how
// big the pointer's shape is, and the pixels shown. Coordinates are the screen's own device
// pixels (the program is aware of each monitor's scale, so the system hands them unscaled).

#include <cstdint>

#include <string>
#include <vector>

#include "core/base/geometry.h"
#include "core/base/pixel_image.h"
#include "core/base/screen.h"
#include "win32/ui/win.h"

namespace ui {

class DibSurface;

// Where the pointer is now.
core::Point PointerOnScreen();
// The whole rectangle of the monitor that holds `point`, or of the nearest one.
core::Rect MonitorRectAt(core::Point point);
// The rectangle that holds every monitor.
core::Rect VirtualScreen();
// How far the pointer's shape may reach right of and below its hot spot on the monitor that
// holds `point`: the system's cursor size for that monitor's scale.
int32_t PointerShapeSizeAt(core::Point point);
// `point` moved into the monitor that holds it, or the nearest one.
core::Point OntoMonitor(core::Point point);
// The screen's pixels in `area`, layered windows included, as 0x00RRGGBB; an empty image
// where GDI cannot read them.
core::PixelImage ScreenPixels(const core::Rect& area);
// The screen's pixels from `origin` on, as many as `into` holds, copied into it where they lie
// (each 0x··RRGGBB, the top byte left as GDI leaves it); false where GDI cannot read them.
bool CaptureScreen(core::Point origin, DibSurface& into);
// Waits, at most `timeoutMs`, until what lay below windows of this program that were just
// hidden from `areas` shows on the screen again: the windows there, of any program, have
// painted what they uncovered (and the compositor shows it where there is one).
void AwaitUncovered(const std::vector<core::Rect>& areas, DWORD timeoutMs);

// The screen as the model reads it (core/base/screen.h); the clipboard is taken on behalf of
// `owner`.
class ScreenReader : public core::Screen {
 public:
  explicit ScreenReader(HWND owner) : owner_(owner) {}

  core::Point PointerPosition() const override { return PointerOnScreen(); }
  core::Rect MonitorAt(core::Point point) const override { return MonitorRectAt(point); }
  core::Rect DesktopBounds() const override { return VirtualScreen(); }
  int32_t PointerSize() const override { return PointerShapeSizeAt(PointerOnScreen()); }
  core::PixelImage CaptureScreen(const core::Rect& area) override { return ScreenPixels(area); }
  void CopyText(const std::string& text) override;

 private:
  HWND owner_;
};

}  // namespace ui
