#pragma once
// An icon in the notification area. It has a hidden window of its own to hear the shell: the
// icon's mouse messages and "TaskbarCreated", after which a shown icon is added again.

#include <functional>
#include <string>

#include "win32/ui/win.h"

namespace ui {

class TrayIcon {
 public:
  // `hint` is the tooltip; the icon is the program's own.
  explicit TrayIcon(std::string hint);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  bool Visible() const { return visible_; }
  // The screen's scale, which decides the size of the icon's image.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // Adds or removes the icon. Throws with the shell's failure text when it refuses.
  void SetVisible(bool visible);

  // Left button pressed and released over the icon.
  std::function<void()> OnClick;

  HWND MessageWindow() const { return hwnd_; }
  static constexpr UINT kIconId = 1;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  NOTIFYICONDATAW IconData() const;
  bool Add();
  bool Remove();

  HWND hwnd_ = nullptr;
  std::wstring hint_;
  bool visible_ = false;
  bool leftPressed_ = false;
  UINT taskbarCreated_ = 0;
  int dpi_ = 96;
};

}  // namespace ui
