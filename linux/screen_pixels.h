#pragma once
// The screen as X shows it: where the pointer is and the root window's pixels (through XWayland
// on Wayland desktops, where X sees its own windows only).

#include "core/base/geometry.h"
#include "core/loupe/loupe.h"

namespace linuxui {

// Where the pointer is now (device pixels), asked of the X server.
core::Point PointerOnScreen();
// The root window's pixels of `area` (device pixels, inside the root window), as 0x00RRGGBB;
// an empty image where the server cannot give them.
core::PixelImage RootPixels(const core::Rect& area);

}  // namespace linuxui
