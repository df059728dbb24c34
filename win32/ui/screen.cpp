#include "win32/ui/screen.h"

#include "win32/ui/handles.h"

namespace ui {

namespace {
// The monitor's work area, or with `whole` its full rectangle; empty where it has none.
core::Rect AreaOfMonitor(HMONITOR monitor, bool whole = false) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
  const RECT& r = whole ? info.rcMonitor : info.rcWork;
  return {r.left, r.top, r.right, r.bottom};
}
}  // namespace

core::Rect MonitorArea(HMONITOR monitor) {
  return AreaOfMonitor(monitor, true);
}

core::Rect WorkAreaOf(HWND hwnd) {
  return AreaOfMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST));
}

core::Rect MonitorOf(HWND hwnd) {
  return AreaOfMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), true);
}

core::Rect PrimaryWorkArea() {
  // The primary monitor is the one whose top-left corner is the screen's origin.
  return AreaOfMonitor(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

int PrimaryScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND hwnd, int fallback) {
  // Only newer systems know a window's own scale; look the function up instead of requiring it.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const UINT dpi = getDpiForWindow && hwnd ? getDpiForWindow(hwnd) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : fallback;
}

int MonitorDpi(HMONITOR monitor) {
  // Windows 8.1 and later; shcore.dll is not there before, so it is looked up, not required.
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the scale the user chose
  static const auto getDpiForMonitor = [] {
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return reinterpret_cast<GetDpiForMonitorFn>(
        reinterpret_cast<void*>(shcore ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr));
  }();
  UINT x = 0, y = 0;
  if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) &&
      x > 0) {
    return static_cast<int>(x);
  }
  return PrimaryScreenDpi();
}

int MetricForDpi(int index, int dpi) {
  using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
  static const auto forDpi = reinterpret_cast<GetSystemMetricsForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  if (forDpi && dpi > 0) return forDpi(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi > 0 ? dpi : 96, PrimaryScreenDpi());
}

}  // namespace ui
