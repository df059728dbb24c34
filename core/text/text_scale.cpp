/*
 * Scales lengths, boxes and font sizes for a screen of another scale. LoadScale derives a ratio
 * from the measured text height, and ScaleValue and ScaleEdges apply it; font sizes come from
 * ScaledFontPixels, which searches downward for one that fits.
 */
#include "core/text/text_scale.h"

#include <algorithm>
#include <cmath>

namespace core {

int32_t ScaleValue(int32_t v, Ratio r) {
  if (r.den == 0) return v;
  const int64_t num = static_cast<int64_t>(v) * r.num;
  const int64_t den = r.den;
  const bool negative = (num < 0) != (den < 0);
  const int64_t a = num < 0 ? -num : num;
  const int64_t b = den < 0 ? -den : den;
  // Adding half the divisor to the magnitude rounds halves away from zero: 5 * 3 / 2 gives (30 +
  // 2) / 4 = 8, and -5 gives -8.
  const int64_t q = (2 * a + b) / (2 * b);
  return static_cast<int32_t>(negative ? -q : q);
}

Rect ScaleEdges(const Rect& r, Ratio ratio) {
  return {ScaleValue(r.left, ratio), ScaleValue(r.top, ratio), ScaleValue(r.right, ratio),
          ScaleValue(r.bottom, ratio)};
}

Ratio LoadScale(int32_t pixelsPerInch, int32_t measuredTextHeight) {
  if (pixelsPerInch == kDesignPixelsPerInch || measuredTextHeight <= 0 ||
      measuredTextHeight == kDesignTextHeight) {
    // The default ratio, 1 to 1.
    return {};
  }
  return {measuredTextHeight, kDesignTextHeight};
}

int ScaledFontPixels(int designPixels, double scale, const std::function<bool(int pixels)>& fits) {
  const int scaled = std::max(1, static_cast<int>(std::lround(designPixels * scale)));
  for (int pixels = scaled; pixels > designPixels; --pixels) {
    if (fits(pixels)) return pixels;
  }
  // The design size fits by design, and a smaller screen's smaller font fits all the more.
  return std::min(scaled, designPixels);
}

}  // namespace core
