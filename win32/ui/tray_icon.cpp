#include "win32/ui/tray_icon.h"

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
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // A hidden top-level window (not a message-only one), so the shell's broadcast reaches it.
  WindowPlace place;
  place.exStyle = WS_EX_TOOLWINDOW;
  place.style = WS_POPUP;
  CreateHandle({kClassName}, place);
}

TrayIcon::~TrayIcon() {
  if (visible_) Remove();
}

NOTIFYICONDATAW TrayIcon::IconData() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = Handle();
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

bool TrayIcon::SetVisible(bool visible) {
  if (visible == visible_) return true;
  if (visible) {
    if (!Add()) return false;
    visible_ = true;
    return true;
  }
  // Gone from our side whatever the shell answers: a click on a stale icon does nothing.
  visible_ = false;
  leftPressed_ = false;
  return Remove();
}

LRESULT TrayIcon::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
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
        if (leftPressed_) PostMessageW(Handle(), kDeferredClick, 0, 0);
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
  return DefaultHandling(msg, wp, lp);
}

}  // namespace ui
