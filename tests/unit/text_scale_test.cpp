/*
 * Checks the ratio LoadScale picks from a resolution and a measured text size, and how ScaleValue
 * and ScaleEdges apply and round such a ratio.
 */
#include "core/text/text_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(TextScale, NothingScalesAtTheDesignResolutionOrWhenTheTextMeasuresAsDesigned) {
  // At 96 the ratio is 1/1 even for a measured 14; at 120 the same 14 gives 14/11.
  EXPECT_EQ(core::LoadScale(96, 14), (core::Ratio{1, 1}));
  EXPECT_EQ(core::LoadScale(120, 11), (core::Ratio{1, 1}));
  EXPECT_EQ(core::LoadScale(120, 0), (core::Ratio{1, 1}));  // nothing measured: leave it
  EXPECT_EQ(core::LoadScale(120, 14), (core::Ratio{14, 11}));
  EXPECT_EQ(core::LoadScale(144, 17), (core::Ratio{17, 11}));
}

TEST(TextScale, ValuesRoundToNearestWithHalvesAwayFromZero) {
  struct Case {
    int32_t v;
    core::Ratio r;
    int32_t expected;
  };
  const Case cases[] = {
      {-9, {120, 96}, -11},  // the ruler's font at 120 pixels per inch
      {600, {14, 11}, 764},  // 763.6
      {60, {14, 11}, 76},    // 76.4
      {1, {3, 2}, 2},        // 1.5 -> 2
      {-1, {3, 2}, -2},      // -1.5 -> -2
      {5, {1, 0}, 5},        // no ratio
  };
  for (const auto& c : cases) EXPECT_EQ(core::ScaleValue(c.v, c.r), c.expected) << c.v;
}

TEST(TextScale, EdgesScaleIndependently) {
  // The readout's box, 276..345 by 1..19, at 14/11.
  const core::Rect r = core::ScaleEdges({276, 1, 345, 19}, {14, 11});
  // 276 * 14 / 11 is 351.27 and 345 gives 439.09, so the width of 69 comes out as 439 - 351 = 88.
  EXPECT_EQ(r, (core::Rect{351, 1, 439, 24}));
}

}  // namespace
