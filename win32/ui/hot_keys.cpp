/*
 * Registers a system-wide hot key, releasing the id's earlier one first, so empty or refused keys
 * leave the id holding nothing.
 */
#include "win32/ui/hot_keys.h"

namespace ui {

bool HoldHotKey(HWND window, int id, const core::Shortcut& keys) {
  UnregisterHotKey(window, id);
  if (keys.None()) return false;
  const UINT modifiers = MOD_NOREPEAT | (keys.win ? MOD_WIN : 0) | (keys.ctrl ? MOD_CONTROL : 0) |
                         (keys.alt ? MOD_ALT : 0) | (keys.shift ? MOD_SHIFT : 0);
  // Letters and digits are their own virtual keys.
  const UINT key =
      keys.key != 0 ? static_cast<UINT>(keys.key) : static_cast<UINT>(VK_F1 + keys.function - 1);
  return RegisterHotKey(window, id, modifiers, key) != FALSE;
}

}  // namespace ui
