#pragma once
// The end of the session without a close request: the desktop's session manager asks the
// program to save, or the system ends it with SIGTERM or SIGHUP (a logout, a shutdown, the
// terminal it runs in closing). `save` runs then, on the GUI thread, and the program quits.

#include <functional>

namespace linuxui {

void OnSessionEnd(std::function<void()> save);

}  // namespace linuxui
