#pragma once
// The program started again with an option (core/app/command_line.h) reaches the ruler already
// running on the same desktop by a message registered for the purpose, the request's number
// (core/ruler/outside_request.h) as its wParam.

#include <string>
#include <vector>

#include "win32/ui/win.h"

namespace ui {

// The program's arguments after its name, as UTF-8.
std::vector<std::string> CommandLineArguments();

// The message that carries a request; 0 where Windows would not register one.
UINT OutsideRequestMessage();

// Posts `number` to `window` with the message above.
bool PostOutsideRequest(HWND window, WPARAM number);

// Posts `number` to the top-level window of class `windowClass`, which may then come to the
// front; false where there is none.
bool PostOutsideRequestToClass(const wchar_t* windowClass, WPARAM number);

}  // namespace ui
