#pragma once
// The loupe's side of the window system on Linux (core/loupe/loupe_model.h): its window, the
// pointer heard anywhere through XInput 2, the root window's pixels and the clipboard.

#include <QWidget>
#include <functional>
#include <string>

#include "core/loupe/loupe_model.h"
#include "linux/loupe_view.h"
#include "linux/pointer_watch.h"
#include "linux/screen_pixels.h"

namespace linuxui {

class LoupeWindow : public core::LoupeWindow {
 public:
  // `ruler` tells the screen's scale; `pointerMoved` hears every move while it is tracked.
  LoupeWindow(const QWidget& ruler, std::function<void(core::Point)> pointerMoved);

  bool TrackPointer(bool on) override;
  core::Point PointerPosition() const override { return PointerOnScreen(); }
  core::Rect MonitorAt(core::Point point) const override;
  core::Rect DesktopBounds() const override;
  int32_t PointerSize() const override;
  core::PixelImage CaptureScreen(const core::Rect& area) override { return RootPixels(area); }
  void ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                 const core::LoupeStrip& strip) override {
    view_.Present(bounds, picture, strip);
  }
  void HideLoupe() override { view_.hide(); }
  void CopyText(const std::string& text) override;

 private:
  const QWidget& ruler_;
  LoupeView view_;
  PointerWatch watch_;
};

}  // namespace linuxui
