#include "win32/forms/loupe_window.h"

#include <utility>

#include "win32/forms/number_font.h"
#include "win32/ui/screen.h"

LoupeWindow::LoupeWindow(HWND owner, const ui::FontSpec& font,
                         std::function<void(core::Point)> pointerMoved)
    : owner_(owner), font_(font), pointerMoved_(std::move(pointerMoved)) {}

LoupeWindow::~LoupeWindow() = default;

bool LoupeWindow::TrackPointer(bool on) {
  if (on) {
    if (!watch_) watch_ = std::make_unique<ui::PointerWatch>(pointerMoved_);
    return watch_->Start();
  }
  if (watch_) watch_->Stop();
  return true;
}

void LoupeWindow::ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                            const core::LoupeStrip& strip) {
  if (!view_) view_ = std::make_unique<ui::LoupeView>(owner_, font_);
  const RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const int dpi = ui::MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
  // The strip's text grows with the screen only as far as the scale's numbers do, so that the
  // longest place still fits the loupe's width.
  view_->Present(bounds, picture, strip, forms::NumberPixels(dpi));
}

void LoupeWindow::HideLoupe() {
  if (view_) view_->Hide();
}
