#pragma once
// A top-level window in the manner of a Delphi VCL form (the class library this layer stands in
// for): position and size properties read back from the real window, a colour, a font and
// canvas, windowless controls drawn over the face, a popup menu, and events raised inside the
// application's error guard.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/geometry.h"
#include "core/ruler/control_surface.h"
#include "win32/ui/canvas.h"
#include "win32/ui/controls.h"
#include "win32/ui/input.h"
#include "win32/ui/window.h"

namespace ui {

class PopupMenu;

enum class BorderStyle { bsNone, bsDialog };
enum class CloseAction { caNone, caHide, caFree };

struct FormOptions {
  std::wstring className;
  std::string caption;
  BorderStyle borderStyle = BorderStyle::bsNone;
  bool stayOnTop = false;
  bool taskbarButton = false;  // the window carries the program's taskbar button
  core::Size clientSize{600, 60};
  core::Point position{0, 0};
  core::TColor color = core::clNone;
  FontSpec font;
};

class Form : public Window {
 public:
  // Throws WindowsError when Windows refuses to make the window.
  explicit Form(const FormOptions& options);
  ~Form() override;

  int32_t Left() const { return bounds_.left; }
  int32_t Top() const { return bounds_.top; }
  int32_t Width() const { return bounds_.Width(); }
  int32_t Height() const { return bounds_.Height(); }
  // The window's rectangle in screen coordinates, as the window system reports it.
  const core::Rect& BoundsRect() const { return bounds_; }
  void SetLeft(int32_t left);
  void SetTop(int32_t top);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  core::Size ClientSize() const { return client_; }
  // The client size before the latest size change (what OnResize changed from).
  core::Size PreviousClientSize() const { return previousClient_; }
  void SetClientSize(core::Size size);

  core::TColor Color() const { return color_; }
  // A different colour invalidates the whole window; the same one changes nothing.
  void SetColor(core::TColor color);
  GdiCanvas& Canvas() { return canvas_; }
  // The font the form was made with, its height given for 96 pixels per inch.
  const FontSpec& Font() const { return font_; }
  int Dpi() const { return dpi_; }

  bool Visible() const;
  void Show();  // visible, in front, active
  void Hide();
  void Close();  // as a close request from the window system
  void BringToFront();

  void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  // Blends the window with what lies behind it at `value` (0 transparent, 255 opaque), as the
  // class library's AlphaBlend and AlphaBlendValue do; off, it is an ordinary window again.
  void SetAlphaBlend(bool enabled, uint8_t value = 255);

  // Paints now whatever of the window needs it.
  void Repaint();
  void InvalidateArea(const core::Rect& area);

  // Events. Handlers run inside the application's error guard.
  std::function<void(CloseAction&)> OnClose;
  std::function<void(uint16_t& key, ShiftState)> OnKeyDown;
  std::function<void(char& key)> OnKeyPress;
  std::function<void(char& key)> OnAltKeyPress;  // typed with Alt held
  std::function<void(MouseButton, ShiftState, int x, int y)> OnMouseDown;
  // The pointer moved over the form (client coordinates), windowless controls included, and
  // left it.
  std::function<void(ShiftState, int x, int y)> OnMouseMove;
  std::function<void()> OnMouseLeave;
  // The wheel turned while the form has the keyboard: `wheelDelta` in the system's units
  // (WHEEL_DELTA a notch, positive away from the user; a fine wheel sends parts of one), at a
  // point in screen coordinates.
  std::function<void(ShiftState, int wheelDelta, int x, int y)> OnMouseWheel;
  std::function<void()> OnPaint;
  std::function<void()> OnResize;
  // The window's place on the screen changed, whatever moved it.
  std::function<void()> OnMove;
  // Windows is ending the session; the program will not get a close request.
  std::function<void()> OnEndSession;
  // The window moved to a screen of another scale; fonts already follow it.
  std::function<void()> OnDpiChanged;
  // Monitors came, went or changed their resolution.
  std::function<void()> OnDisplayChange;

  // Used by the controls.
  void AddControl(GraphicControl& control);
  void RemoveControl(GraphicControl& control);

 protected:
  // A chance for a derived form to handle a message first; return true when handled.
  virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

 private:
  // Each message turned into the event a form raises. The groups answer nothing for a
  // message they leave to the default handling.
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  std::optional<LRESULT> WindowMessage(UINT msg, WPARAM wp, LPARAM lp);
  std::optional<LRESULT> MouseMessage(UINT msg, WPARAM wp, LPARAM lp);
  std::optional<LRESULT> KeyMessage(UINT msg, WPARAM wp);
  void ReadBackBounds();
  void PaintWindow();
  void PaintArea(HDC dc, const core::Rect& area);
  void PaintControls(HDC dc, const core::Rect& area);
  void MouseDown(MouseButton button, LPARAM lp);
  void MouseUp(LPARAM lp);
  void MouseMove(LPARAM lp);
  void MouseWheel(WPARAM wp, LPARAM lp);
  void ContextMenu(LPARAM lp);
  void SetCursorForPoint();
  void DpiChanged(int dpi, const RECT* suggested);
  void SetIconsForScale();

  BorderStyle borderStyle_;
  core::Rect bounds_;
  core::Size client_;
  core::Size previousClient_;
  core::TColor color_;
  FontSpec font_;
  GdiCanvas canvas_;
  int dpi_ = 96;
  // Every control here is a GraphicControl (AddControl takes no other).
  core::ControlSurface controls_;
  bool trackingLeave_ = false;
  bool releasingCapture_ = false;  // our own release, which ends no press
  PopupMenu* popupMenu_ = nullptr;
};

}  // namespace ui
