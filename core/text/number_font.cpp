#include "core/text/number_font.h"

#include <algorithm>
#include <cmath>

namespace core {

int ScaleNumberPixels(int designPixels, double scale, const DigitsWidth& digitsWidth) {
  const int scaled = std::max(1, static_cast<int>(std::lround(designPixels * scale)));
  for (int pixels = scaled; pixels > designPixels; --pixels) {
    if (digitsWidth(pixels) < kLongTickSpacing) return pixels;
  }
  // The design size fits by design, and a smaller screen's smaller font fits all the more.
  return std::min(scaled, designPixels);
}

}  // namespace core
