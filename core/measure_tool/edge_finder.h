#pragma once
// Finding edges in a still picture (core/measure_tool/picture.h): the spans around a pixel that
// the measure tool's beams show, and the snapping of a dragged rectangle's sides.
//
// An edge is a pixel whose colour differs from a reference by more than the tolerance
// (IsEdge). Spans and rectangles are half-open runs of pixels, so that their width is the
// number of pixels they hold: the pixels between two edges, the edge pixels themselves left
// out. A white box 240 pixels wide on black measures 240 from any pixel inside it.

#include <cstdint>

#include "core/base/geometry.h"
#include "core/measure_tool/picture.h"

namespace core {

// From `from` (inside the picture), four beams run left, right, up and down to the first pixel
// that is an edge against the pixel at `from`: the first past the tolerance, so that a shadow
// or an anti-aliased border stops a beam at its first pixel that differs enough, not at its
// darkest. The span is the run of pixels between those edges on `from`'s row (left, right) and
// column (top, bottom); a beam that finds no edge runs to the picture's edge. Empty outside the
// picture.
Rect FindSpan(const PictureView& picture, Point from, int32_t tolerance);

// The pixels a drag covers from the pixel it started on to the one it ends on, both included:
// a drag that does not move covers one pixel.
Rect DraggedRect(Point start, Point end);

// How far from where it is let go a side of a dragged rectangle looks for an edge.
inline constexpr int32_t kBoundsSnapReach = 4;

// The dragged rectangle with each side moved to an edge within kBoundsSnapReach pixels of it.
// A side lies between two columns (left, right) or rows (top, bottom) of pixels; it moves to
// the boundary within reach across which the most of its pixels (those along the side, as
// dragged) differ by more than the tolerance; of equally strong ones the nearest, and of two as
// near the outer one. A side with no such pixel within reach stays. So a rectangle let go near
// a box's border holds exactly the box's pixels, as the spacing beams measure it, and a
// rectangle in a gap holds exactly the gap.
Rect SnapBounds(const PictureView& picture, const Rect& dragged, int32_t tolerance);

// How far along a line an end of it looks for an edge.
inline constexpr int32_t kLineSnapReach = 6;

// The end `end` of a line from `from`, moved along the line to the nearest edge within
// kLineSnapReach pixels of it, ahead or back: the nearest place where two pixels next to each
// other on the line differ by more than the tolerance. Points name the corner where a pixel
// starts, so an end snapped there lies between the two pixels: a line snapped at both ends
// across a box of 240 pixels is 240 long, as the spacing beams measure the box. Of two edges as
// near, the one further from `from`. No edge within reach (or a line of no length): `end`.
Point SnapLineEnd(const PictureView& picture, Point from, Point end, int32_t tolerance);

}  // namespace core
