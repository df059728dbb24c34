#include "core/text/number_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/text/text_scale.h"
#include "win32/forms/number_font.h"

namespace {

// "000" as each front-end measures it: Wine's Tahoma through GDI, and DejaVu Sans (what Linux
// draws, and what Wine without its own fonts puts in Tahoma's place) through Qt.
const std::map<int, int> kTahoma{{8, 12},  {9, 15},  {10, 15}, {11, 18}, {12, 21},
                                 {13, 21}, {14, 24}, {15, 24}, {16, 27}, {17, 27},
                                 {18, 30}, {19, 30}, {20, 33}};
const std::map<int, int> kDejaVu{{8, 15},  {9, 17},  {10, 19}, {11, 21}, {12, 23},
                                 {13, 25}, {14, 27}, {15, 29}, {16, 31}, {17, 32},
                                 {18, 34}, {19, 36}, {20, 38}};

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
