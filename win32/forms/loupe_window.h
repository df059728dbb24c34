#pragma once
// The loupe's window on Windows (core/loupe/loupe_model.h): the view that shows its picture,
// made the first time the loupe shows, and the pointer heard anywhere through a low-level mouse
// hook, set only while the loupe follows it.

#include <functional>
#include <memory>

#include "core/loupe/loupe_model.h"
#include "win32/ui/font.h"
#include "win32/ui/loupe_view.h"
#include "win32/ui/pointer_watch.h"
#include "win32/ui/win.h"

class LoupeWindow : public core::LoupeWindow {
 public:
  // The loupe's window stays above `owner` and writes its strip in `font`, the scale's numbers';
  // `pointerMoved` hears every move while it is tracked.
  LoupeWindow(HWND owner, const ui::FontSpec& font, std::function<void(core::Point)> pointerMoved);
  ~LoupeWindow() override;

  bool TrackPointer(bool on) override;
  void ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                 const core::LoupeStrip& strip) override;
  void HideLoupe() override;
  // The loupe's own window, once made.
  HWND ViewHandle() const { return view_ ? view_->Handle() : nullptr; }

 private:
  HWND owner_;
  ui::FontSpec font_;
  std::function<void(core::Point)> pointerMoved_;
  std::unique_ptr<ui::LoupeView> view_;
  std::unique_ptr<ui::PointerWatch> watch_;
};
