// The Windows ruler's number font: Tahoma's widths worked out, and the sizes they give.
#include "win32/forms/number_font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/text_scale.h"
#include "tests/unit/support/digit_widths.h"

namespace {

using testing_support::kTahoma;

TEST(WindowsNumberFont, TahomasWidthsAreWhatWineMeasuresOfTahoma) {
  for (const auto& [pixels, width] : kTahoma) {
    EXPECT_EQ(forms::TahomaDigitsWidth(pixels), width) << pixels << " pixels";
  }
}

// The Windows ruler's numbers grew with the screen up to 120 pixels per inch and no further.
TEST(WindowsNumberFont, KeepsTheSizesTheNumbersAlwaysHad) {
  for (int dpi = 24; dpi <= 480; ++dpi) {
    EXPECT_EQ(forms::NumberPixels(dpi), core::ScaleValue(9, {std::min(dpi, 120), 96}))
        << dpi << " pixels per inch";
  }
  EXPECT_EQ(forms::NumberPixels(96), 9);
  EXPECT_EQ(forms::NumberPixels(120), 11);
  EXPECT_EQ(forms::NumberPixels(144), 11);
  EXPECT_EQ(forms::NumberPixels(192), 11);
}

}  // namespace
