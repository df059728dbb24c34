#include "win32/ui/measure_tool_view.h"

#include <algorithm>

#include "win32/ui/application.h"
#include "win32/ui/input.h"
#include "win32/ui/screen.h"
#include "win32/ui/screen_pixels.h"

namespace ui {
namespace {

constexpr wchar_t kClassName[] = L"SpanletMeasureTool";

core::Point PointOf(LPARAM lp) {
  // Signed: with the button held the pointer may leave the window, left of or above it.
  return {static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp))};
}

bool AltHeld() {
  return GetKeyState(VK_MENU) < 0;
}

}  // namespace

MeasureToolView::MeasureToolView(HWND owner, const FontSpec& font) : font_(font) {
  WindowPlace place;
  place.style = WS_POPUP;
  place.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  place.caption = L"Spanlet Measure";
  place.owner = owner;
  CreateHandle({kClassName, nullptr, nullptr, LoadCursorW(nullptr, IDC_CROSS)}, place);
}

bool MeasureToolView::Present(const core::Rect& monitor) {
  auto picture = std::make_unique<DibSurface>(monitor.Width(), monitor.Height());
  if (!CaptureScreen({monitor.left, monitor.top}, *picture)) return false;
  picture_ = std::move(picture);
  const RECT r{monitor.left, monitor.top, monitor.right, monitor.bottom};
  const int dpi = MonitorDpi(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
  if (dpi != dpi_) {
    canvas_.SetFont(font_, dpi);
    dpi_ = dpi;
  }
  wheel_ = {};
  SetWindowPos(Handle(), HWND_TOPMOST, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
               SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
  SetFocus(Handle());
  // Painted once the message loop runs again: the tool has opened on the picture by then, so
  // that the first paint shows its lines too.
  InvalidateRect(Handle(), nullptr, FALSE);
  return true;
}

core::PictureView MeasureToolView::Picture() const {
  if (!picture_) return {};
  // A DIB's pixel is 0x··RRGGBB with blue in the lowest byte, as the picture reads it.
  return {reinterpret_cast<const core::Rgb*>(picture_->Pixels()), picture_->Width(),
          picture_->Height(), picture_->Width()};
}

void MeasureToolView::Close() {
  if (GetCapture() == Handle()) ReleaseCapture();
  ShowWindow(Handle(), SW_HIDE);
  picture_.reset();
}

void MeasureToolView::PutPointer(core::Point screen) {
  POINT client{screen.x, screen.y};
  ScreenToClient(Handle(), &client);
  POINT now{};
  if (GetCursorPos(&now) && ScreenToClient(Handle(), &now)) {
    std::move(leftFrom_.begin() + 1, leftFrom_.end(), leftFrom_.begin());
    leftFrom_.back() = core::Point{now.x, now.y};
  }
  putTo_ = core::Point{client.x, client.y};
  putAt_ = GetTickCount();
  SetCursorPos(screen.x, screen.y);
}

// Whether a move to `at` may be late news from before the pointer was put somewhere else: for
// a moment after the put only a move to where it was put is news, and for a while longer a
// move back to where a put found it is not either (Wine tells of an earlier put's move even
// after the move to the last one, late when the machine is busy). A hand on the mouse waits no
// longer than it could notice, and lands on such a pixel by chance once in a while at most.
bool MeasureToolView::StaleMove(core::Point at) {
  constexpr DWORD kAnyMoveMs = 250;
  constexpr DWORD kMoveBackMs = 2000;
  if (!putTo_) return false;
  const DWORD since = GetTickCount() - putAt_;
  if (since > kMoveBackMs) {
    putTo_.reset();
    leftFrom_ = {};
    return false;
  }
  if (at == *putTo_) return false;
  return since <= kAnyMoveMs ||
         std::find(leftFrom_.begin(), leftFrom_.end(), at) != leftFrom_.end();
}

void MeasureToolView::Invalidate(const core::Rect& area) {
  if (area.IsEmpty()) return;
  const RECT r{area.left, area.top, area.right, area.bottom};
  InvalidateRect(Handle(), &r, FALSE);
}

core::Size MeasureToolView::TextSize(std::string_view text) {
  return {canvas_.TextWidth(text), canvas_.TextHeight(text)};
}

core::Size MeasureToolView::SmallTextSize(std::string_view text) {
  canvas_.SetSmallText(true);
  const core::Size size = TextSize(text);
  canvas_.SetSmallText(false);
  return size;
}

void MeasureToolView::HandMoveTo(core::Point at) {
  Hand({.kind = core::MeasureToolEvent::Kind::kPointerMoved,
        .at = at,
        .pointer = {GetKeyState(VK_SHIFT) < 0, AltHeld()}});
}

LRESULT MeasureToolView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_CLOSE:
      // Alt+F4 or the system closing the window: the tool closes as with Esc.
      Hand({.kind = core::MeasureToolEvent::Kind::kKeyDown, .key = core::Key::kEscape});
      return 0;
    case WM_DPICHANGED:
      return 0;  // its pixels are the monitor's pixels, whatever the monitor's scale
    default:
      break;
  }
  if (MouseMessage(msg, wp, lp) || KeyMessage(msg, wp)) return 0;
  return DefaultHandling(msg, wp, lp);
}

bool MeasureToolView::MouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  using Kind = core::MeasureToolEvent::Kind;
  switch (msg) {
    case WM_MOUSEMOVE: {
      // Where the pointer is now rather than where the message says it was: a move that comes
      // late (Wine's, after the pointer was put elsewhere) then tells nothing stale.
      POINT now{};
      core::Point at = PointOf(lp);
      if (GetCursorPos(&now) && ScreenToClient(Handle(), &now)) at = {now.x, now.y};
      if (StaleMove(at)) return true;
      HandMoveTo(at);
    }
      return true;
    case WM_LBUTTONDOWN:
      // A drag that leaves the window still ends here.
      SetCapture(Handle());
      Hand({.kind = Kind::kLeftPressed, .at = PointOf(lp)});
      return true;
    case WM_LBUTTONUP:
      if (GetCapture() == Handle()) ReleaseCapture();
      Hand({.kind = Kind::kLeftReleased,
            .at = PointOf(lp),
            .pointer = {(wp & MK_SHIFT) != 0, AltHeld()}});
      return true;
    case WM_RBUTTONDOWN:
      Hand({.kind = Kind::kRightPressed, .at = PointOf(lp)});
      return true;
    case WM_MOUSEWHEEL:
      if (const int notches = wheel_.Turn(GET_WHEEL_DELTA_WPARAM(wp))) {
        Hand({.kind = Kind::kWheel, .notches = notches});
      }
      return true;
    default:
      return false;
  }
}

bool MeasureToolView::KeyMessage(UINT msg, WPARAM wp) {
  using Kind = core::MeasureToolEvent::Kind;
  switch (msg) {
    case WM_KEYUP:
      if (wp != VK_SHIFT) return false;
      [[fallthrough]];
    case WM_KEYDOWN: {
      // Shift pressed or let go where the pointer stands: a line drawn steps, or stops.
      POINT now{};
      if (wp == VK_SHIFT && GetCursorPos(&now) && ScreenToClient(Handle(), &now)) {
        HandMoveTo({now.x, now.y});
      }
      if (msg == WM_KEYUP) return true;
      const ShiftState s = CurrentShiftState();
      Hand({.kind = Kind::kKeyDown,
            .key = KeyOfVirtualKey(static_cast<uint32_t>(wp)),
            .keys = {s.shift, s.ctrl}});
      return true;
    }
    case WM_CHAR:
      // The tool's characters ('w', Ctrl+C's 0x03) are all ASCII.
      if (wp < 0x80) Hand({.kind = Kind::kCharacter, .character = static_cast<char>(wp)});
      return true;
    case WM_SYSCHAR:
      return true;  // no menu to open: it would only beep
    default:
      return false;  // WM_SYSKEYDOWN too: Alt+F4 reaches the system, which sends WM_CLOSE
  }
}

void MeasureToolView::Hand(const core::MeasureToolEvent& event) {
  if (OnInput && picture_) OnInput(event);
}

void MeasureToolView::Paint() {
  const PaintDc dc(Handle());
  if (!picture_) return;
  const RECT& r = dc.PaintRect();
  BitBlt(dc.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, picture_->Dc(), r.left, r.top,
         SRCCOPY);
  if (!OnPaint) return;
  canvas_.Bind(dc.get());
  Application::Instance().Guard([&] { OnPaint(canvas_, {r.left, r.top, r.right, r.bottom}); });
  canvas_.Unbind();
}

}  // namespace ui
