#pragma once
// The loupe's side of the window system on Windows (core/loupe/loupe_model.h): its window, the
// pointer heard anywhere through a low-level mouse hook, the screen's pixels and the clipboard,
// each carried out by ui/. The window and the hook are made the first time the loupe is on.

#include <functional>
#include <memory>
#include <string>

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
  core::Point PointerPosition() const override;
  core::Rect MonitorAt(core::Point point) const override;
  core::Rect DesktopBounds() const override;
  int32_t PointerSize() const override;
  core::PixelImage CaptureScreen(const core::Rect& area) override;
  void ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                 const core::LoupeStrip& strip) override;
  void HideLoupe() override;
  void CopyText(const std::string& text) override;

 private:
  HWND owner_;
  ui::FontSpec font_;
  std::function<void(core::Point)> pointerMoved_;
  std::unique_ptr<ui::LoupeView> view_;
  std::unique_ptr<ui::PointerWatch> watch_;
};
