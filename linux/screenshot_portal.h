#pragma once
// A screenshot of the whole desktop from the desktop's screenshot portal
// (org.freedesktop.portal.Screenshot on the session bus), for Wayland desktops, where the X
// server sees only the windows of X programs.

#include <QImage>
#include <chrono>

#include "core/measure_tool/screen_picture.h"

namespace linuxui {

// Asks the portal for a screenshot without its dialog (the desktop may still ask the user once
// whether the program may take them) and waits for it, at most `answerWithin`, with the user's
// input to the program's windows held back meanwhile. The whole desktop as the portal gives
// it; a null image, with the reason in `why`, where none comes. The portal's file is left where
// it is: it lies in a folder of the portal's choosing, often the user's pictures, and is not
// ours to delete.
QImage TakePortalScreenshot(std::chrono::milliseconds answerWithin, core::NoPicture& why);

}  // namespace linuxui
