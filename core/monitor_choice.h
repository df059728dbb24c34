#pragma once
// Which monitor a window belongs to, and where a window stands centred on one: for window
// systems that report their monitors but leave the choice to the program.

#include <cstddef>
#include <vector>

#include "core/geometry.h"

namespace core {

// The index of the monitor that holds the largest part of `window`; when the window lies on
// none (or has no area), the nearest one. Ties go to the earlier monitor, so list the primary
// monitor first. `monitors` must not be empty.
size_t MonitorHolding(const std::vector<Rect>& monitors, const Rect& window);

// The top-left corner of a window of `size` centred on `area`: left = area's left + its width
// halved - the window's width halved (toward zero), likewise for the top, but never before the
// area's left or top edge.
Point CentredIn(const Rect& area, Size size);

}  // namespace core
