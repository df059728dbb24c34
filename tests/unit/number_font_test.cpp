/*
 * Checks how the pixel size of the ruler's numbers follows the screen scale. A width function is
 * passed in, so the cases can use measured tables or made-up widths without drawing any text.
 */
#include "core/text/number_font.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/text_scale.h"
#include "tests/unit/support/digit_widths.h"

namespace {

using testing_support::kDejaVu;
using testing_support::kTahoma;

// Holds the table by reference, so the map must outlive the returned function. A size missing from
// the table makes at() throw.
core::DigitsWidth Measured(const std::map<int, int>& widths) {
  return [&widths](int pixels) { return widths.at(pixels); };
}

TEST(ScaleNumberPixels, GrowsWithTheScreenWhileThreeDigitsFitBetweenLongTicks) {
  struct Case {
    const char* what;
    double scale;
    core::DigitsWidth width;
    int pixels;
  };
  // At 150 % the design size 9 becomes 13.5, rounded to 14, then shrinks until three digits are
  // under 20 pixels wide.
  const Case cases[] = {
      {"Tahoma at 100 %: the design size, unmeasured", 1.0, Measured(kTahoma), 9},
      {"Tahoma at 125 %: 11 pixels, 18 wide", 1.25, Measured(kTahoma), 11},
      {"Tahoma at 150 %: down from 14 to 11", 1.5, Measured(kTahoma), 11},
      {"Tahoma at 200 %: down from 18 to 11", 2.0, Measured(kTahoma), 11},
      {"DejaVu at 125 %: 11 pixels are 21 wide, 10 are 19", 1.25, Measured(kDejaVu), 10},
      {"DejaVu at 200 %", 2.0, Measured(kDejaVu), 10},
      {"a face too wide above the design size keeps the design size", 2.0,
       [](int pixels) { return pixels * 2; }, 9},
      {"20 pixels wide touches the next number", 1.5,
       [](int pixels) { return pixels >= 12 ? 20 : 19; }, 11},
      {"a screen below 100 % makes the numbers smaller, like all text", 0.75,
       [](int) { return 99; }, 7},
      {"never less than a pixel", 0.01, Measured(kTahoma), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ScaleNumberPixels(9, c.scale, c.width), c.pixels) << c.what;
  }
}

}  // namespace
