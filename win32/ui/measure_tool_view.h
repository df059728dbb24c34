#pragma once

#include <array>
// The measure tool's window on Windows: a still picture of one monitor shown over it,
// frameless, above every window and pixel for pixel, with the tool's lines painted over it. It
// takes the keyboard while it shows and hands the mouse, the wheel and the keys on as the
// tool's events (core/measure_tool/measure_tool_model.h); a close from the system (Alt+F4)
// is Esc. Not in the taskbar.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/base/geometry.h"
#include "core/base/wheel_notches.h"
#include "core/measure_tool/measure_tool_model.h"
#include "core/measure_tool/picture.h"
#include "win32/ui/canvas.h"
#include "win32/ui/dib_surface.h"
#include "win32/ui/font.h"
#include "win32/ui/window.h"

namespace ui {

class MeasureToolView : public Window {
 public:
  // Made hidden, owned by `owner`; the tool's labels are written in `font`.
  MeasureToolView(HWND owner, const FontSpec& font);

  // Takes a picture of `monitor` (screen coordinates) and shows it there, in front and
  // active. False, showing nothing, where the screen cannot be read.
  bool Present(const core::Rect& monitor);
  // The picture's pixels, held until `Close`; empty while none is.
  core::PictureView Picture() const;
  // Hides the window and lets the picture go.
  void Close();

  // Puts the pointer at a point of the screen. Until the move there comes, moves elsewhere are
  // left out: the window system may hand on moves from before late, and they would take the
  // pointer back to where it was.
  void PutPointer(core::Point screen);
  void Invalidate(const core::Rect& area);
  core::Size TextSize(std::string_view text);
  core::Size SmallTextSize(std::string_view text);

  // What the user does in the window (picture coordinates), and what is painted over the
  // picture, inside the application's guard.
  std::function<void(const core::MeasureToolEvent&)> OnInput;
  std::function<void(core::Canvas&, const core::Rect& clip)> OnPaint;

 private:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool MouseMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool KeyMessage(UINT msg, WPARAM wp);
  // The pointer where it is now, with the modifiers held, as a move.
  void HandMoveTo(core::Point at);
  void Hand(const core::MeasureToolEvent& event);
  bool StaleMove(core::Point at);
  void Paint();

  FontSpec font_;
  int dpi_ = 0;
  GdiCanvas canvas_;
  std::unique_ptr<DibSurface> picture_;
  core::WheelNotches wheel_;
  // Where the pointer was last put (client coordinates) and when (see StaleMove).
  std::optional<core::Point> putTo_;
  DWORD putAt_ = 0;
  // Where the last puts found the pointer, the oldest first.
  std::array<std::optional<core::Point>, 4> leftFrom_{};
};

}  // namespace ui
