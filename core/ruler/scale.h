#pragma once
// The ruler's face: background, a tick at every second pixel (longer at every 10th and 20th)
// and the position written at every 20th, in the style's alternating colours; or, in another
// unit, graduated in that unit (core/measure/graduation.h) in the same colours.

#include <optional>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/look/style.h"
#include "core/measure/units.h"
#include "core/ruler/ruler_direction.h"

namespace core {

struct ScaleFace {
  TRulerDirection direction = rdHorizontal;
  int32_t width = 0;   // the window's client width
  int32_t height = 0;  // the window's client height
  StyleColors colors;  // the face uses the background, tick and text colours
  Unit unit = Unit::kPixels;
  double pixelsPerUnit = 1;  // device pixels of one unit, for any unit but Pixels
};

// Long ticks reach 20 pixels in from the edge; numbers sit above (or left of) them.
constexpr int kTickShort = 10;
constexpr int kTickTen = 15;
constexpr int kTickTwenty = 20;
constexpr int kNumberOffsetHorizontal = 33;  // number cells start at Height - 33
constexpr int kNumberOffsetVertical = 25;    // number cells end before Width - 25

// Paints the whole face. With `clip`, only the ticks and numbers that can reach the clip
// rectangle are drawn, with the colours they would have in a full paint, so whatever falls
// inside `clip` is exactly what a full paint leaves there. That keeps a repaint of a small area
// of a very long ruler cheap.
void PaintScale(Canvas& canvas, const ScaleFace& face, std::optional<Rect> clip = std::nullopt);

// When the ruler's length changes, the window system repaints only what the window gained.
// Numbers reach a little before their position, so near the shorter of the two ends the old
// picture can hold a number the new one lacks, or lack part of one it has: this is the band
// (in client coordinates of `now`) that must be repainted as well. Empty if nothing changed.
Rect StaleBandAfterLengthChange(Canvas& canvas, const ScaleFace& now, int32_t oldLength);

// How wide the widest number of the face is: the widest digit times the digits of the longer of
// its length and 100 (a percent scale's last number).
int32_t NumberColumnWidth(Canvas& canvas, const ScaleFace& face);

// The ruler's length for a face: the height for any direction other than horizontal.
inline int32_t RulerLength(const ScaleFace& face) {
  return AlongRuler(face.direction, face.width, face.height);
}

}  // namespace core
