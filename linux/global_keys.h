#pragma once
// Keys that reach the ruler from any X program: a passive grab of each on the root window.
// Under XWayland they reach it only while an X window has the keyboard; there the desktop's own
// shortcut settings run `spanlet --measure` and `spanlet --toggle` instead.

#include <QAbstractNativeEventFilter>
#include <array>
#include <cstdint>
#include <functional>

#include "core/shortcuts/global_shortcut.h"

namespace linuxui {

class GlobalKeys : public QAbstractNativeEventFilter {
 public:
  explicit GlobalKeys(std::function<void(core::GlobalShortcut)> pressed);
  ~GlobalKeys() override;
  GlobalKeys(const GlobalKeys&) = delete;
  GlobalKeys& operator=(const GlobalKeys&) = delete;

  // Grabs `keys` for `which` in place of what it held; false where another X client holds
  // them, the keyboard has no such key, or there is no X server.
  bool Hold(core::GlobalShortcut which, const core::Shortcut& keys);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Grab {
    uint8_t keycode = 0;  // 0: nothing grabbed
    uint16_t modifiers = 0;
  };
  void Release(Grab& grab);

  std::function<void(core::GlobalShortcut)> pressed_;
  std::array<Grab, 2> grabs_{};
};

}  // namespace linuxui
