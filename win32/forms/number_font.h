#pragma once
// The font of the scale's numbers on Windows, which the loupe's strip shares: Tahoma, 9 pixels
// high on a screen of 96 pixels per inch, sized for another screen by core/text/number_font.h.
// Plain C++, so that it is tested natively.

#include "core/text/number_font.h"
#include "core/text/text_scale.h"

namespace forms {

inline constexpr wchar_t kNumberFace[] = L"Tahoma";
inline constexpr int kNumberDesignPixels = 9;

// "000" in Tahoma at `pixels`: each digit 1118 of its 2048 units wide, in whole pixels as the
// system draws it. Worked out rather than measured: where Tahoma is missing (Wine without its
// own fonts) the face that stands in is wider, and its measure would make the numbers smaller
// than Tahoma's sizes, which the ruler has always drawn them in.
inline int TahomaDigitsWidth(int pixels) {
  return 3 * ((pixels * 1118 + 1024) / 2048);
}

// The numbers' size in pixels on a screen of `dpi` pixels per inch.
inline int NumberPixels(int dpi) {
  return core::ScaleNumberPixels(kNumberDesignPixels,
                                 static_cast<double>(dpi) / core::kDesignPixelsPerInch,
                                 TahomaDigitsWidth);
}

}  // namespace forms
