#pragma once
// Where a window that the ruler opens stands: the About window the first time it is shown, the
// calibration dialog beside the ruler whenever the ruler changes.

#include <cstdint>

#include "core/base/geometry.h"

namespace core {

// The top-left corner of a window of `size` centred in `area` (the whole monitor that holds
// the ruler): the area's half-width less the window's half-width, each halved toward
// zero, and likewise down. A window larger than the area starts at the area's left or top edge
// instead, so that its title bar and close box stay on the monitor.
Point CentredIn(const Rect& area, Size size);

// How far a window beside the ruler keeps from it.
inline constexpr int32_t kBesideGap = 8;

// The top-left corner of a window of `size` (its frame included) beside a ruler at `ruler`, so
// that it leaves the ruler and its numbers in sight: below a horizontal ruler, or above it where
// the work area of the ruler's monitor has no room below; right of a vertical ruler, or left of
// it; `kBesideGap` apart. Where neither side has room, on the side with more, moved in to lie on
// the monitor. Along the ruler it stands level with the ruler's near end (its left or top),
// moved in to lie within the work area.
Point BesideRuler(const Rect& ruler, bool horizontal, Size size, const Rect& workArea);

}  // namespace core
