#include "win32/ui/tray_icon.h"

#include <stdexcept>

#include "win32/ui/application.h"
#include "win32/ui/screen.h"
#include "win32/ui/shell.h"

namespace ui {
namespace {
constexpr UINT kCallbackMessage = WM_APP + 1;
constexpr UINT kDeferredClick = WM_APP + 2;
constexpr wchar_t kClassName[] = L"SpanletTrayIconWindow";
}  // namespace

TrayIcon::TrayIcon(std::string hint) : hint_(Widen(hint)) {
  HINSTANCE instance = Application::Instance().InstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, kClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TrayIcon::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
  }
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // A hidden top-level window (not a message-only one), so the shell's broadcast reaches it.
  hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          instance, this);
}

TrayIcon::~TrayIcon() {
  if (visible_) Remove();
  if (hwnd_) DestroyWindow(hwnd_);
}

NOTIFYICONDATAW TrayIcon::IconData() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd_;
  data.uID = kIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = Application::Instance().Icon(MetricForDpi(SM_CXSMICON, dpi_));
  lstrcpynW(data.szTip, hint_.c_str(), static_cast<int>(std::size(data.szTip)));
  return data;
}

bool TrayIcon::Add() {
  NOTIFYICONDATAW data = IconData();
  return NotifyIcon(NIM_ADD, data);
}

bool TrayIcon::Remove() {
  NOTIFYICONDATAW data = IconData();
  data.uFlags = 0;
  return NotifyIcon(NIM_DELETE, data);
}

void TrayIcon::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (visible) {
    if (!Add()) throw std::runtime_error("Cannot create shell notification icon");
    visible_ = true;
  } else {
    visible_ = false;
    leftPressed_ = false;
    if (!Remove()) throw std::runtime_error("Cannot remove shell notification icon");
  }
}

LRESULT CALLBACK TrayIcon::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TrayIcon*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT TrayIcon::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kCallbackMessage && wp == kIconId) {
    switch (static_cast<UINT>(lp)) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:  // a press soon after the last click comes as a double click
        leftPressed_ = true;
        break;
      case WM_LBUTTONUP:
        // The shell is still handling the click on its own window while it tells us; a window
        // brought to the front from inside this call loses the keyboard to the taskbar as soon
        // as the shell finishes. Answer once the shell is done.
        if (leftPressed_) PostMessageW(hwnd_, kDeferredClick, 0, 0);
        leftPressed_ = false;
        break;
      default:
        break;
    }
    return 0;
  }
  if (msg == kDeferredClick) {
    if (visible_ && OnClick) Application::Instance().Guard([&] { OnClick(); });
    return 0;
  }
  if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
    if (visible_) Add();  // the shell restarted and forgot its icons
    return 0;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace ui
