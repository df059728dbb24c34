#include "win32/ui/pointer_watch.h"

#include <utility>

#include "win32/ui/screen_pixels.h"

namespace ui {
namespace {
constexpr UINT kPointerMoved = WM_APP + 1;
constexpr wchar_t kClassName[] = L"SpanletPointerWatch";
}  // namespace

PointerWatch* PointerWatch::started_ = nullptr;

PointerWatch::PointerWatch(std::function<void(core::Point)> moved) : moved_(std::move(moved)) {
  WindowPlace place;
  place.owner = HWND_MESSAGE;  // a window for our messages alone, never shown
  CreateHandle({kClassName}, place);
}

PointerWatch::~PointerWatch() {
  Stop();
}

bool PointerWatch::Start() {
  if (hook_) return true;
  if (started_) started_->Stop();
  // A low-level hook runs in this thread, through its message loop: the module is ours.
  hook_ = SetWindowsHookExW(WH_MOUSE_LL, &PointerWatch::MouseHook, GetModuleHandleW(nullptr), 0);
  if (hook_) started_ = this;
  return hook_ != nullptr;
}

void PointerWatch::Stop() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (started_ == this) started_ = nullptr;
}

// The system waits for this before the pointer moves on: it must return at once.
LRESULT CALLBACK PointerWatch::MouseHook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == WM_MOUSEMOVE && started_) {
    const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    started_->latest_ = {info->pt.x, info->pt.y};
    if (!started_->posted_) {
      started_->posted_ = PostMessageW(started_->Handle(), kPointerMoved, 0, 0) != FALSE;
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT PointerWatch::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != kPointerMoved) return DefaultHandling(msg, wp, lp);
  posted_ = false;
  // A move stopped by the screen's edge is reported past it: the pointer stays on a monitor.
  if (hook_) moved_(OntoMonitor(latest_));
  return 0;
}

}  // namespace ui
