#pragma once
// Keys that reach a window from any program (WM_HOTKEY).

#include "core/shortcuts/global_shortcut.h"
#include "win32/ui/win.h"

namespace ui {

// Holds `keys` as `window`'s hot key `id` in place of what `id` held before, held down
// repeating only once; false where another program holds them.
bool HoldHotKey(HWND window, int id, const core::Shortcut& keys);

}  // namespace ui
