#pragma once
// The loupe's window on Windows: a small square above every other window, without a frame,
// not in the taskbar, never activated, and out of the pointer's way (clicks go through it to
// what lies below). It shows the model's magnified picture pixel for pixel with the strip
// painted over its bottom.

#include <memory>

#include "core/base/geometry.h"
#include "core/loupe/loupe.h"
#include "win32/ui/canvas.h"
#include "win32/ui/dib_surface.h"
#include "win32/ui/font.h"
#include "win32/ui/window.h"

namespace ui {

class LoupeView : public Window {
 public:
  // Made hidden, owned by `owner` so that it stays above it; the strip's text is in `font`.
  LoupeView(HWND owner, const FontSpec& font);

  // Shows `picture` with the strip over it at `bounds` (screen coordinates), the strip's text
  // `fontPixels` high.
  void Present(const core::Rect& bounds, const core::PixelImage& picture,
               const core::LoupeStrip& strip, int fontPixels);
  void Hide();

 private:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint();

  FontSpec font_;
  int fontPixels_ = 0;
  GdiCanvas canvas_;
  // What the window shows, picture and strip together, so that a paint is one copy of it.
  std::unique_ptr<DibSurface> face_;
  bool wanted_ = false;  // shown, or to be shown with its owner
};

}  // namespace ui
