#pragma once
// The clipboard, for text.

#include <string_view>

#include "win32/ui/win.h"

namespace ui {

// Puts `utf8` on the clipboard as Unicode text, in place of whatever it held, on behalf of
// `owner`. Throws WindowsError when the clipboard cannot be had: another program may hold it
// open, and is given a moment to let go first.
void SetClipboardText(HWND owner, std::string_view utf8);

}  // namespace ui
