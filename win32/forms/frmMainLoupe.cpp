// The ruler window's part of the loupe: the wheel over the ruler, and what the loupe asks of
// the window system (core/loupe/loupe_model.h), carried out by ui/.

#include <algorithm>

#include "win32/forms/frmMainUnit1.h"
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

void TfrmMain::FormMouseWheel(ui::ShiftState, int wheelDelta, int, int) {
  // A fine wheel's smaller steps add up to a notch.
  wheelRest_ += wheelDelta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ %= WHEEL_DELTA;
  if (notches != 0) model_.WheelTurned(notches);
}

bool TfrmMain::ModelWindow::TrackPointer(bool on) {
  if (on) {
    if (!form_.pointerWatch_) {
      form_.pointerWatch_ = std::make_unique<ui::PointerWatch>(
          [&model = form_.model_](core::Point at) { model.LoupePointerMoved(at); });
    }
    return form_.pointerWatch_->Start();
  }
  if (form_.pointerWatch_) form_.pointerWatch_->Stop();
  return true;
}

core::Point TfrmMain::ModelWindow::PointerPosition() const {
  return ui::PointerOnScreen();
}

core::Rect TfrmMain::ModelWindow::MonitorAt(core::Point point) const {
  return ui::MonitorRectAt(point);
}

core::Rect TfrmMain::ModelWindow::DesktopBounds() const {
  return ui::VirtualScreen();
}

int32_t TfrmMain::ModelWindow::PointerSize() const {
  return ui::PointerShapeSizeAt(ui::PointerOnScreen());
}

core::PixelImage TfrmMain::ModelWindow::CaptureScreen(const core::Rect& area) {
  return ui::ScreenPixels(area);
}

void TfrmMain::ModelWindow::ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                                      const core::LoupeStrip& strip) {
  if (!form_.loupe_) {
    form_.loupe_ = std::make_unique<ui::LoupeView>(form_.Handle(), LoupeStripFont());
  }
  const RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const int dpi = ui::MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
  form_.loupe_->Present(bounds, picture, strip, std::min(dpi, kLargestStripFontDpi));
}

void TfrmMain::ModelWindow::HideLoupe() {
  if (form_.loupe_) form_.loupe_->Hide();
}

void TfrmMain::ModelWindow::CopyText(const std::string& text) {
  ui::SetClipboardText(form_.Handle(), text);
}
