#include "win32/ui/form.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/base/paint_pieces.h"
#include "win32/ui/application.h"
#include "win32/ui/popup_menu.h"
#include "win32/ui/screen.h"

namespace ui {
namespace {

DWORD StyleFor(BorderStyle border) {
  return border == BorderStyle::bsDialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                         : WS_POPUP | WS_CLIPCHILDREN;
}

DWORD ExStyleFor(const FormOptions& o) {
  DWORD ex = 0;
  if (o.stayOnTop) ex |= WS_EX_TOPMOST;
  if (o.taskbarButton) ex |= WS_EX_APPWINDOW;
  if (o.borderStyle == BorderStyle::bsDialog) ex |= WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  return ex;
}

LPCWSTR CursorResource(core::TCursor cursor) {
  switch (cursor) {
    case core::TCursor::crSizeWE:
      return IDC_SIZEWE;
    case core::TCursor::crSizeNS:
      return IDC_SIZENS;
    case core::TCursor::crHandPoint:
      return IDC_HAND;
    case core::TCursor::crDefault:
      break;
  }
  return IDC_ARROW;
}

GraphicControl& Drawn(core::Control* control) {
  return *static_cast<GraphicControl*>(control);
}

core::Rect FromRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// The rectangles that make up the window's update region, read before BeginPaint empties it;
// none when there is nothing to read.
std::vector<core::Rect> UpdateRegionPieces(HWND hwnd) {
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (!region || GetUpdateRgn(hwnd, region.get(), FALSE) <= NULLREGION) return {};
  const DWORD size = GetRegionData(region.get(), 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return {};
  std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(region.get(), size, data) == 0) return {};
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  std::vector<core::Rect> pieces;
  pieces.reserve(data->rdh.nCount);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) pieces.push_back(FromRect(rects[i]));
  return pieces;
}

}  // namespace

Form::Form(const FormOptions& o)
    : borderStyle_(o.borderStyle),
      color_(o.color),
      font_(o.font),
      dpi_(PrimaryScreenDpi()),
      controls_(
          [](const std::function<void()>& handler) { Application::Instance().Guard(handler); }) {
  Application& app = Application::Instance();
  canvas_.SetFont(font_, dpi_);

  WindowPlace place;
  place.style = StyleFor(o.borderStyle);
  place.exStyle = ExStyleFor(o);
  RECT r{0, 0, o.clientSize.width, o.clientSize.height};
  AdjustWindowRectEx(&r, place.style, FALSE, place.exStyle);
  place.caption = Widen(o.caption);
  place.x = o.position.x;
  place.y = o.position.y;
  place.width = r.right - r.left;
  place.height = r.bottom - r.top;
  // Secondary forms belong to the main form: no taskbar button of their own, and they stay
  // above it even though it is always on top.
  place.owner = app.MainForm() ? app.MainForm()->Handle() : nullptr;
  // A dialog frame shows no icon in its title bar: neither its class nor the window carries
  // one (a window icon would be drawn there all the same).
  const bool icons = o.borderStyle != BorderStyle::bsDialog;
  CreateHandle(
      {o.className.c_str(), icons ? app.Icon(GetSystemMetrics(SM_CXICON)) : nullptr,
       icons ? app.Icon(GetSystemMetrics(SM_CXSMICON)) : nullptr, LoadCursorW(nullptr, IDC_ARROW)},
      place);
  // Only a form that exists takes part: the first one becomes the main form.
  app.RegisterForm(*this);
  ReadBackBounds();
  dpi_ = WindowDpi(Handle(), dpi_);
  canvas_.SetFont(font_, dpi_);
  SetIconsForScale();
}

void Form::SetIconsForScale() {
  if (borderStyle_ == BorderStyle::bsDialog) return;
  // The taskbar and the title bar show the image that suits the screen's scale.
  const Application& app = Application::Instance();
  SendMessageW(Handle(), WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(app.Icon(MetricForDpi(SM_CXICON, dpi_))));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(app.Icon(MetricForDpi(SM_CXSMICON, dpi_))));
}

Form::~Form() {
  Application::Instance().UnregisterForm(*this);
}

bool Form::HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

LRESULT Form::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleMessage(msg, wp, lp, result)) return result;
  if (const auto r = WindowMessage(msg, wp, lp)) return *r;
  if (const auto r = MouseMessage(msg, wp, lp)) return *r;
  if (const auto r = KeyMessage(msg, wp)) return *r;
  return DefaultHandling(msg, wp, lp);
}

// Painting, place and size, closing, the session's end and the screen's scale.
std::optional<LRESULT> Form::WindowMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      PaintWindow();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel; erasing first would only flicker
    case WM_WINDOWPOSCHANGED:
      ReadBackBounds();
      return std::nullopt;  // the default handling still sends WM_SIZE and WM_MOVE
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wp && OnEndSession) Application::Instance().Guard([&] { OnEndSession(); });
      return 0;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_DISPLAYCHANGE:
      if (OnDisplayChange) Application::Instance().Guard([&] { OnDisplayChange(); });
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Presses, clicks and hover of the form and its windowless controls, the pointer's shape and
// the popup menu.
std::optional<LRESULT> Form::MouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      MouseDown(MouseButton::mbLeft, lp);
      return 0;
    case WM_RBUTTONDOWN:
      MouseDown(MouseButton::mbRight, lp);
      return 0;
    case WM_MBUTTONDOWN:
      MouseDown(MouseButton::mbMiddle, lp);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(lp);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(lp);
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      controls_.PointerLeft();
      if (OnMouseLeave) Application::Instance().Guard([&] { OnMouseLeave(); });
      return 0;
    case WM_MOUSEWHEEL:
      if (!OnMouseWheel) return std::nullopt;
      MouseWheel(wp, lp);
      return 0;
    case WM_CAPTURECHANGED:
      if (!releasingCapture_) controls_.CancelPress();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) != HTCLIENT || reinterpret_cast<HWND>(wp) != Handle()) return std::nullopt;
      SetCursorForPoint();
      return TRUE;
    case WM_CONTEXTMENU:
      if (!popupMenu_) return std::nullopt;
      ContextMenu(lp);
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> Form::KeyMessage(UINT msg, WPARAM wp) {
  Application& app = Application::Instance();
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKeyDown) {
        uint16_t key = static_cast<uint16_t>(wp);
        const ShiftState shift = CurrentShiftState();
        app.Guard([&] { OnKeyDown(key, shift); });
      }
      // Alt+F4 and the like still reach the window system.
      return msg == WM_KEYDOWN ? std::optional<LRESULT>(0) : std::nullopt;
    case WM_CHAR:
    case WM_SYSCHAR: {
      const auto& handler = msg == WM_CHAR ? OnKeyPress : OnAltKeyPress;
      // The key tables work on the system's 8-bit characters.
      const wchar_t wide = static_cast<wchar_t>(wp);
      char ch = '\0';
      BOOL lossy = FALSE;
      if (handler && WideCharToMultiByte(CP_ACP, 0, &wide, 1, &ch, 1, nullptr, &lossy) == 1 &&
          !lossy) {
        app.Guard([&] { handler(ch); });
      }
      // A window without a menu would only beep at a character typed with Alt.
      if (msg == WM_SYSCHAR && borderStyle_ != BorderStyle::bsNone) return std::nullopt;
      return 0;
    }
    default:
      return std::nullopt;
  }
}

void Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The window system takes no negative size.
  SetWindowPos(Handle(), nullptr, left, top, std::max(0, width), std::max(0, height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ReadBackBounds();
}

void Form::SetLeft(int32_t left) {
  SetBounds(left, Top(), Width(), Height());
}
void Form::SetTop(int32_t top) {
  SetBounds(Left(), top, Width(), Height());
}
void Form::SetWidth(int32_t width) {
  SetBounds(Left(), Top(), width, Height());
}
void Form::SetHeight(int32_t height) {
  SetBounds(Left(), Top(), Width(), height);
}

void Form::ReadBackBounds() {
  if (!Handle()) return;
  RECT wr, cr;
  GetWindowRect(Handle(), &wr);
  GetClientRect(Handle(), &cr);
  const core::Point place{bounds_.left, bounds_.top};
  bounds_ = {wr.left, wr.top, wr.right, wr.bottom};
  const core::Size client{cr.right - cr.left, cr.bottom - cr.top};
  if (client != client_) {
    previousClient_ = client_;
    client_ = client;
    for (core::Control* c : controls_.InDrawingOrder()) c->ClientResized(client_);
    if (OnResize) Application::Instance().Guard([&] { OnResize(); });
  }
  if (place != core::Point{bounds_.left, bounds_.top} && OnMove) {
    Application::Instance().Guard([&] { OnMove(); });
  }
}

void Form::SetColor(core::TColor color) {
  if (color == color_) return;
  color_ = color;
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

bool Form::Visible() const {
  return Handle() && IsWindowVisible(Handle());
}

void Form::Show() {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  BringToFront();
}

void Form::BringToFront() {
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Handle());
}

void Form::Hide() {
  ShowWindow(Handle(), SW_HIDE);
}

void Form::Close() {
  Application& app = Application::Instance();
  CloseAction action = app.IsMainForm(*this) ? CloseAction::caFree : CloseAction::caHide;
  if (OnClose && !app.Guard([&] { OnClose(action); })) return;  // a failed close is abandoned
  switch (action) {
    case CloseAction::caNone:
      return;
    case CloseAction::caHide:
      Hide();
      return;
    case CloseAction::caFree:
      if (app.IsMainForm(*this)) {
        app.Terminate();
      } else {
        Hide();
      }
      return;
  }
}

void Form::Repaint() {
  if (Handle()) UpdateWindow(Handle());
}

void Form::InvalidateArea(const core::Rect& area) {
  if (!Handle() || area.IsEmpty()) return;
  const RECT r{area.left, area.top, area.right, area.bottom};
  InvalidateRect(Handle(), &r, FALSE);
}

void Form::PaintWindow() {
  std::vector<core::Rect> pieces = UpdateRegionPieces(Handle());
  PaintDc dc(Handle());
  for (const core::Rect& piece : core::PiecesToPaint(std::move(pieces), FromRect(dc.PaintRect()))) {
    if (!piece.IsEmpty()) PaintArea(dc.get(), piece);
  }
  SelectClipRgn(dc.get(), nullptr);
}

void Form::PaintArea(HDC dc, const core::Rect& area) {
  // Within the update region, the clip box is now `area`: what OnPaint reads as its clip.
  const UniqueRegion clip(CreateRectRgn(area.left, area.top, area.right, area.bottom));
  SelectClipRgn(dc, clip.get());
  canvas_.Bind(dc);
  if (OnPaint) {
    Application::Instance().Guard([&] { OnPaint(); });
  } else {
    canvas_.SetBrushStyle(core::BrushStyle::Solid);
    canvas_.SetBrushColor(color_);
    canvas_.SetPenColor(color_);
    canvas_.Rectangle(0, 0, client_.width, client_.height);
  }
  canvas_.Unbind();
  PaintControls(dc, area);
}

void Form::PaintControls(HDC dc, const core::Rect& area) {
  for (core::Control* c : controls_.InDrawingOrder()) {
    if (!core::Intersect(c->BoundsRect(), area).IsEmpty()) Drawn(c).Paint(dc);
  }
}

void Form::AddControl(GraphicControl& control) {
  controls_.Add(control);
  control.AttachToClient(client_);
}

void Form::RemoveControl(GraphicControl& control) {
  controls_.Remove(control);
}

void Form::MouseDown(MouseButton button, LPARAM lp) {
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  const ShiftState shift = CurrentShiftState();
  // The press is captured, as the window system's move and resize expect to release it.
  if (button == MouseButton::mbLeft) SetCapture(Handle());
  if (!controls_.Press(button, {x, y}) && OnMouseDown) {
    Application::Instance().Guard([&] { OnMouseDown(button, shift, x, y); });
  }
}

void Form::MouseUp(LPARAM lp) {
  if (GetCapture() == Handle()) {
    releasingCapture_ = true;
    ReleaseCapture();
    releasingCapture_ = false;
  }
  controls_.Release(MouseButton::mbLeft, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

void Form::MouseMove(LPARAM lp) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = Handle();
    trackingLeave_ = TrackMouseEvent(&t);
  }
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  controls_.PointerAt({x, y});
  if (OnMouseMove) {
    const ShiftState shift = CurrentShiftState();
    Application::Instance().Guard([&] { OnMouseMove(shift, x, y); });
  }
}

void Form::MouseWheel(WPARAM wp, LPARAM lp) {
  const int delta = GET_WHEEL_DELTA_WPARAM(wp);
  const ShiftState shift = CurrentShiftState();
  Application::Instance().Guard(
      [&] { OnMouseWheel(shift, delta, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); });
}

void Form::SetCursorForPoint() {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(Handle(), &p);
  SetCursor(LoadCursorW(nullptr, CursorResource(controls_.CursorAt({p.x, p.y}))));
}

void Form::ContextMenu(LPARAM lp) {
  int x = GET_X_LPARAM(lp);
  int y = GET_Y_LPARAM(lp);
  if (x == -1 && y == -1) {  // from the keyboard: at the window's top-left corner
    x = Left();
    y = Top();
  }
  popupMenu_->Popup(x, y, *this);
}

void Form::DpiChanged(int dpi, const RECT* suggested) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  canvas_.SetFont(font_, dpi_);
  for (core::Control* c : controls_.InDrawingOrder()) Drawn(c).ScaleChanged(dpi_);
  SetIconsForScale();
  // A dialog takes the place the window system suggests; the ruler keeps its exact size,
  // since its pixels are the screen's pixels.
  if (borderStyle_ == BorderStyle::bsDialog && suggested) {
    SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (OnDpiChanged) Application::Instance().Guard([&] { OnDpiChanged(); });
  InvalidateRect(Handle(), nullptr, FALSE);
}

void Form::SetAlphaBlend(bool enabled, uint8_t value) {
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE));
  const bool layered = (exStyle & WS_EX_LAYERED) != 0;
  if (enabled) {
    if (!layered) SetWindowLongW(Handle(), GWL_EXSTYLE, static_cast<LONG>(exStyle | WS_EX_LAYERED));
    SetLayeredWindowAttributes(Handle(), 0, value, LWA_ALPHA);
  } else if (layered) {
    SetWindowLongW(Handle(), GWL_EXSTYLE, static_cast<LONG>(exStyle & ~DWORD{WS_EX_LAYERED}));
  }
  // A window that turns layered, or back, is drawn anew by the system: give it a whole face.
  if (enabled != layered) {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void Form::SetClientSize(core::Size size) {
  RECT r{0, 0, size.width, size.height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)));
  SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

}  // namespace ui
