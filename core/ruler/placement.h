#pragma once
// Where a window that the ruler opens (the About window) stands the first time it is shown.

#include "core/base/geometry.h"

namespace core {

// The top-left corner of a window of `size` centred in `area` (the whole monitor that holds
// the ruler): the area's half-width less the window's half-width, each halved toward
// zero, and likewise down. A window larger than the area starts at the area's left or top edge
// instead, so that its title bar and close box stay on the monitor.
Point CentredIn(const Rect& area, Size size);

}  // namespace core
