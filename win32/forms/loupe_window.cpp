#include "win32/forms/loupe_window.h"

#include <algorithm>
#include <utility>

#include "win32/ui/clipboard.h"
#include "win32/ui/screen.h"
#include "win32/ui/screen_pixels.h"

namespace {

// The strip's text: the font of the scale's numbers, which grows with the screen's scale only
// as far as the scale's numbers do, so that the longest place still fits the loupe's width.
ui::FontSpec LoupeStripFont() {
  return ui::FontSpec{L"Tahoma", -9, DEFAULT_CHARSET, false, core::clWhite};
}
constexpr int kLargestStripFontDpi = 120;

}  // namespace

LoupeWindow::LoupeWindow(HWND owner, std::function<void(core::Point)> pointerMoved)
    : owner_(owner), pointerMoved_(std::move(pointerMoved)) {}

LoupeWindow::~LoupeWindow() = default;

bool LoupeWindow::TrackPointer(bool on) {
  if (on) {
    if (!watch_) watch_ = std::make_unique<ui::PointerWatch>(pointerMoved_);
    return watch_->Start();
  }
  if (watch_) watch_->Stop();
  return true;
}

core::Point LoupeWindow::PointerPosition() const {
  return ui::PointerOnScreen();
}

core::Rect LoupeWindow::MonitorAt(core::Point point) const {
  return ui::MonitorRectAt(point);
}

core::Rect LoupeWindow::DesktopBounds() const {
  return ui::VirtualScreen();
}

int32_t LoupeWindow::PointerSize() const {
  return ui::PointerShapeSizeAt(ui::PointerOnScreen());
}

core::PixelImage LoupeWindow::CaptureScreen(const core::Rect& area) {
  return ui::ScreenPixels(area);
}

void LoupeWindow::ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                            const core::LoupeStrip& strip) {
  if (!view_) view_ = std::make_unique<ui::LoupeView>(owner_, LoupeStripFont());
  const RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const int dpi = ui::MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
  view_->Present(bounds, picture, strip, std::min(dpi, kLargestStripFontDpi));
}

void LoupeWindow::HideLoupe() {
  if (view_) view_->Hide();
}

void LoupeWindow::CopyText(const std::string& text) {
  ui::SetClipboardText(owner_, text);
}
