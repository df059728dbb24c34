#pragma once
// An icon in the notification area. It has a hidden window of its own to hear the shell: the
// icon's mouse messages and "TaskbarCreated", after which a shown icon is added again.

#include <functional>
#include <string>

#include "win32/ui/window.h"

namespace ui {

class TrayIcon : private Window {
 public:
  // `hint` is the tooltip; the icon is the program's own. Throws WindowsError when Windows
  // refuses to make the hidden window.
  explicit TrayIcon(std::string hint);
  ~TrayIcon() override;

  bool Visible() const { return visible_; }
  // The screen's scale, which decides the size of the icon's image.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // Adds or removes the icon; false when the shell refuses.
  bool SetVisible(bool visible);

  // Left button pressed and released over the icon.
  std::function<void()> OnClick;

  HWND MessageWindow() const { return Handle(); }
  static constexpr UINT kIconId = 1;

 private:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  NOTIFYICONDATAW IconData() const;
  bool Add();
  bool Remove();

  std::wstring hint_;
  bool visible_ = false;
  bool leftPressed_ = false;
  UINT taskbarCreated_ = 0;
  int dpi_ = 96;
};

}  // namespace ui
