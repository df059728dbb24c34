/*
 * Sizes the numbers' font by handing ScaledFontPixels a test: digits 19 pixels wide fit, 20 do
 * not.
 */
#include "core/text/number_font.h"

#include "core/text/text_scale.h"

namespace core {

int ScaleNumberPixels(int designPixels, double scale, const DigitsWidth& digitsWidth) {
  return ScaledFontPixels(designPixels, scale, [&digitsWidth](int pixels) {
    return digitsWidth(pixels) < kLongTickSpacing;
  });
}

}  // namespace core
