#pragma once
// The loupe's window on Linux (core/loupe/loupe_model.h): the view that shows its picture, and
// the pointer heard anywhere through XInput 2.

#include <functional>

#include "core/loupe/loupe_model.h"
#include "linux/loupe_view.h"
#include "linux/pointer_watch.h"

namespace linuxui {

class LoupeWindow : public core::LoupeWindow {
 public:
  // `pointerMoved` hears every move while the pointer is tracked.
  explicit LoupeWindow(std::function<void(core::Point)> pointerMoved)
      : watch_(std::move(pointerMoved)) {}

  bool TrackPointer(bool on) override;
  void ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                 const core::LoupeStrip& strip) override {
    view_.Present(bounds, picture, strip);
  }
  void HideLoupe() override { view_.hide(); }

 private:
  LoupeView view_;
  PointerWatch watch_;
};

}  // namespace linuxui
