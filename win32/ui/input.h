/*
 * Stops the build if the virtual-key mapping disagrees with the core's keys listed here, and gives
 * handlers the modifier state as one small value.
 */
#pragma once
#include "core/menu/keys.h"
#include "core/ruler/control.h"
#include "win32/ui/virtual_keys.h"
#include "win32/ui/win.h"

namespace ui {

static_assert(KeyOfVirtualKey(VK_ESCAPE) == core::Key::kEscape &&
              KeyOfVirtualKey(VK_F1) == core::Key::kF1 &&
              KeyOfVirtualKey(VK_LEFT) == core::Key::kLeft &&
              KeyOfVirtualKey(VK_UP) == core::Key::kUp &&
              KeyOfVirtualKey(VK_RIGHT) == core::Key::kRight &&
              KeyOfVirtualKey(VK_DOWN) == core::Key::kDown &&
              KeyOfVirtualKey(VK_BACK) == core::Key::kBackspace &&
              KeyOfVirtualKey(VK_DELETE) == core::Key::kDelete);

using MouseButton = core::TMouseButton;

// CurrentShiftState fills these by position, so the order shift, ctrl, alt must stay.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The modifiers held while the current message was generated.
inline ShiftState CurrentShiftState() {
  // The high bit of GetKeyState's result means held, which makes it negative.
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace ui
