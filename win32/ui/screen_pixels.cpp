#include "win32/ui/screen_pixels.h"

#include <algorithm>

#include "win32/ui/clipboard.h"
#include "win32/ui/dib_surface.h"
#include "win32/ui/screen.h"

namespace ui {
namespace {

HMONITOR MonitorHolding(core::Point point) {
  return MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
}

}  // namespace

core::Point PointerOnScreen() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return {p.x, p.y};
}

core::Rect MonitorRectAt(core::Point point) {
  const core::Rect whole = MonitorArea(MonitorHolding(point));
  return whole.IsEmpty() ? VirtualScreen() : whole;
}

core::Rect VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int32_t PointerShapeSizeAt(core::Point point) {
  return MetricForDpi(SM_CXCURSOR, MonitorDpi(MonitorHolding(point)));
}

core::Point OntoMonitor(core::Point point) {
  const core::Rect m = MonitorRectAt(point);
  if (m.IsEmpty()) return point;
  return {std::clamp(point.x, m.left, m.right - 1), std::clamp(point.y, m.top, m.bottom - 1)};
}

core::PixelImage ScreenPixels(const core::Rect& area) {
  core::PixelImage image;
  DibSurface surface(area.Width(), area.Height());
  if (!CaptureScreen({area.left, area.top}, surface)) return image;
  image.width = area.Width();
  image.height = area.Height();
  const uint32_t* bits = surface.Pixels();
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  std::transform(bits, bits + image.pixels.size(), image.pixels.begin(),
                 [](uint32_t p) { return p & 0xFFFFFFu; });
  return image;
}

bool CaptureScreen(core::Point origin, DibSurface& into) {
  if (!into.Valid()) return false;
  const WindowDc screen(nullptr);
  // CAPTUREBLT: what the user sees, windows that blend with what lies behind them included.
  if (!screen.get() || !BitBlt(into.Dc(), 0, 0, into.Width(), into.Height(), screen.get(), origin.x,
                               origin.y, SRCCOPY | CAPTUREBLT)) {
    return false;
  }
  GdiFlush();
  return true;
}

namespace {

// Where a compositor shows the windows, a hidden one leaves the screen with its next frame.
// dwmapi is loaded only here, so that the program imports no DLL beyond those every Windows
// process has.
void AwaitCompositorFrame() {
  using IsEnabledFn = HRESULT(WINAPI*)(BOOL*);
  using FlushFn = HRESULT(WINAPI*)();
  static const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!dwm) return;
  const auto isEnabled = reinterpret_cast<IsEnabledFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
  const auto flush =
      reinterpret_cast<FlushFn>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")));
  BOOL enabled = FALSE;
  if (isEnabled && flush && SUCCEEDED(isEnabled(&enabled)) && enabled) flush();
}

struct Uncovering {
  const std::vector<RECT>* areas;
  std::vector<HWND> below;  // visible windows of other threads over any of the areas
};

bool Overlaps(HWND hwnd, const std::vector<RECT>& areas) {
  RECT r, common;
  if (!GetWindowRect(hwnd, &r)) return false;
  return std::any_of(areas.begin(), areas.end(),
                     [&](const RECT& a) { return IntersectRect(&common, &r, &a) != FALSE; });
}

BOOL CALLBACK CollectBelow(HWND hwnd, LPARAM lp) {
  auto* u = reinterpret_cast<Uncovering*>(lp);
  if (IsWindowVisible(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId() &&
      Overlaps(hwnd, *u->areas)) {
    u->below.push_back(hwnd);
  }
  return TRUE;
}

bool WaitsForPaint(HWND hwnd) {
  return GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
}

}  // namespace

// Without a compositor, the windows below paint the place that a hidden window left, each in
// its own thread: their update regions are set as the window hides, and emptied as their
// paint begins; a message sent after that returns once the paint has ended. A window that
// does not answer in time is not waited for.
void AwaitUncovered(const std::vector<core::Rect>& areas, DWORD timeoutMs) {
  AwaitCompositorFrame();
  std::vector<RECT> rects;
  for (const core::Rect& a : areas) {
    if (!a.IsEmpty()) rects.push_back({a.left, a.top, a.right, a.bottom});
  }
  if (rects.empty()) return;
  Uncovering u{&rects, {GetDesktopWindow()}};
  EnumWindows(CollectBelow, reinterpret_cast<LPARAM>(&u));
  const DWORD start = GetTickCount();
  while (std::any_of(u.below.begin(), u.below.end(), WaitsForPaint) &&
         GetTickCount() - start < timeoutMs) {
    Sleep(2);
  }
  for (HWND hwnd : u.below) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) break;
    SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs - spent, nullptr);
  }
}

void ScreenReader::CopyText(const std::string& text) {
  SetClipboardText(owner_, text);
}

}  // namespace ui
