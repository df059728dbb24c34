#pragma once
// Which monitor a window belongs to: for window systems that report their monitors but leave
// the choice to the program.

#include <cstddef>
#include <vector>

#include "core/base/geometry.h"

namespace core {

// The index of the monitor that holds the largest part of `window`; when the window lies on
// none (or has no area), the nearest one. Ties go to the earlier monitor, so list the primary
// monitor first. `monitors` must not be empty.
size_t MonitorHolding(const std::vector<Rect>& monitors, const Rect& window);

}  // namespace core
