#pragma once
#include "core/ruler_window.h"
#include "win32/ui/win.h"

namespace ui {

using MouseButton = core::TMouseButton;

struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The modifiers held while the current message was generated.
inline ShiftState CurrentShiftState() {
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace ui
