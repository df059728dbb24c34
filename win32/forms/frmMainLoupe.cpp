// The ruler window's part of the loupe: the wheel over the ruler, and what the loupe asks of
// the window system (core/loupe/loupe_model.h), carried out by ui/.

#include <memory>

#include "win32/forms/frmMainUnit1.h"
#include "win32/forms/number_font.h"
#include "win32/ui/clipboard.h"
#include "win32/ui/screen.h"
#include "win32/ui/screen_pixels.h"

static_assert(core::WheelNotches::kNotch == WHEEL_DELTA);

void TfrmMain::FormMouseWheel(ui::ShiftState, int wheelDelta, int, int) {
  if (const int notches = wheel_.Turn(wheelDelta)) model_.WheelTurned(notches);
}

void TfrmMain::ModelWindow::TrackPointer(bool on) {
  if (on) {
    if (!form_.pointerWatch_) {
      form_.pointerWatch_ = std::make_unique<ui::PointerWatch>(
          [&model = form_.model_](core::Point at) { model.LoupePointerMoved(at); });
    }
    form_.pointerWatch_->Start();
  } else if (form_.pointerWatch_) {
    form_.pointerWatch_->Stop();
  }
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
    form_.loupe_ = std::make_unique<ui::LoupeView>(form_.Handle(), form_.Font());
  }
  const RECT r{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const int dpi = ui::MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
  // The strip's text grows with the screen only as far as the scale's numbers do, so that the
  // longest place still fits the loupe's width.
  form_.loupe_->Present(bounds, picture, strip, forms::NumberPixels(dpi));
}

void TfrmMain::ModelWindow::HideLoupe() {
  if (form_.loupe_) form_.loupe_->Hide();
}

void TfrmMain::ModelWindow::CopyText(const std::string& text) {
  ui::SetClipboardText(form_.Handle(), text);
}
