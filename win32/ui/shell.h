#pragma once
// The two shell services the program uses. The shell library is large and only needed when the
// ruler hides to the notification area or a link is opened, so it is loaded on first use
// rather than at every start.

#include <string>

#include "win32/ui/win.h"

namespace ui {

// Shell_NotifyIconW; false when the shell refuses or cannot be loaded.
bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data);

// ShellExecuteA with the shell's default verb and SW_SHOW; the outcome is not examined.
void ShellOpen(HWND owner, const std::string& target);

}  // namespace ui
