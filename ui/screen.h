#pragma once
// The screen as the ruler sees it: the primary display's work area and scale.

#include "core/geometry.h"

namespace ui {

// The primary display without the taskbar and other docked bars.
core::Rect WorkArea();
// Pixels per inch of the primary display.
int PrimaryScreenDpi();
// The rectangle that spans every display.
core::Rect VirtualScreen();

}  // namespace ui
