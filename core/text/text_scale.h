#pragma once
// How the controls of a form grow on a screen of another scale. The ruler's own pixels never
// scale; its text does, and with it the boxes that hold text.

#include <cstdint>
#include <functional>

#include "core/base/geometry.h"

namespace core {

struct Ratio {
  int32_t num = 1;
  int32_t den = 1;
  friend bool operator==(const Ratio&, const Ratio&) = default;
};

// v * num / den, rounded to the nearest whole number, halves away from zero.
int32_t ScaleValue(int32_t v, Ratio r);

// Each edge scaled on its own, so that neighbouring boxes stay neighbours.
Rect ScaleEdges(const Rect& r, Ratio ratio);

// The forms are laid out for 96 pixels per inch, where a "0" in the ruler's font is 11 pixels
// high. On another screen the font is first scaled with the screen; when the "0" then measures
// a different height, the controls scale by that height over 11. At 96 nothing scales.
constexpr int32_t kDesignPixelsPerInch = 96;
constexpr int32_t kDesignTextHeight = 11;
Ratio LoadScale(int32_t pixelsPerInch, int32_t measuredTextHeight);

// Text grows with the screen, but the ruler's pixels do not, so text that must keep to a part of
// the ruler grows only as far as it fits there. The size in pixels of a font designed at
// `designPixels` on a screen of `scale` (device pixels per logical pixel): the design size
// scaled with the screen, halves rounded up; above the design size, the largest size down from
// there at which `fits`, else the design size.
int ScaledFontPixels(int designPixels, double scale, const std::function<bool(int pixels)>& fits);

}  // namespace core
