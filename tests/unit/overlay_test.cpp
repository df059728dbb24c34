/*
 * Checks what is laid over the ruler's scale: guides, marks, the pointer marker and the window's
 * opacity steps. Tables pin the plain functions, while the painting tests compare raster canvases
 * pixel by pixel. A recording canvas measures text and lists the drawing calls, which tells the
 * tests where the numbers stand. PaintScale comes before PaintOverlay wherever both are used,
 * because the overlay lies on top of the scale.
 */
#include "core/overlay/overlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/look/look_part.h"
#include "core/look/style.h"
#include "core/loupe/loupe.h"
#include "core/ruler/scale.h"
#include "tests/unit/support/test_canvases.h"

namespace {

using core::Guides;
using testing_support::RasterCanvas;
using testing_support::RecordingCanvas;

TEST(Guides, StepsNamesAndPlaces) {
  struct Case {
    Guides guides;
    const char* token;
    const char* caption;
    Guides next;
    std::vector<int32_t> at500;
  };
  // The rows follow the order in which NextGuides steps, and the last leads back to the first.
  // Positions are rounded to the nearest pixel: 500 / 3 = 166.7 gives 167, and the golden section
  // gives 191 and its mirror image, 500 - 191 = 309.
  const Case cases[] = {
      {Guides::kNone, "none", "No Guides", Guides::kCenter, {}},
      {Guides::kCenter, "center", "Center", Guides::kThirds, {250}},
      {Guides::kThirds, "thirds", "Thirds", Guides::kQuarters, {167, 333}},
      {Guides::kQuarters, "quarters", "Quarters", Guides::kGolden, {125, 250, 375}},
      {Guides::kGolden, "golden", "Golden Section", Guides::kNone, {191, 309}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::GuidesToken(c.guides), c.token);
    EXPECT_EQ(core::GuidesCaption(c.guides), c.caption);
    EXPECT_EQ(core::NextGuides(c.guides), c.next) << c.token;
    EXPECT_EQ(core::GuidePositions(c.guides, 500), c.at500) << c.token;
    EXPECT_EQ(core::GuidesFromToken(c.token), c.guides);
  }
  // Tokens are matched without regard to case, and an unknown one gives no value rather than
  // kNone, so a caller can tell it from a stored "none".
  EXPECT_EQ(core::GuidesFromToken("Thirds"), Guides::kThirds);
  EXPECT_EQ(core::GuidesFromToken("halves"), std::nullopt);
  EXPECT_EQ(core::GuidePositions(Guides::kThirds, 0), std::vector<int32_t>{});
}

TEST(Opacity, StepsAndTheNearestLevel) {
  // Opacity steps down by 15 and goes from the lowest level, 40, back to 100.
  const std::pair<int32_t, int32_t> steps[] = {{100, 85}, {85, 70}, {70, 55}, {55, 40}, {40, 100}};
  for (const auto& [from, to] : steps) EXPECT_EQ(core::NextOpacity(from), to) << from;
  // The midpoint between 85 and 100 is 92.5, so 92 goes down and 93 goes up. Values outside 40 to
  // 100 take the nearer end, and the two INT32 limits would expose a distance computed in 32 bits
  // that overflows.
  const std::pair<int32_t, int32_t> nearest[] = {
      {100, 100}, {85, 85}, {93, 100},  {92, 85},        {62, 55},        {63, 70},
      {0, 40},    {-5, 40}, {250, 100}, {INT32_MIN, 40}, {INT32_MAX, 100}};
  for (const auto& [percent, level] : nearest) {
    EXPECT_EQ(core::NearestOpacityLevel(percent), level) << percent;
  }
}

// Marks in the settings file belong to one orientation; whatever is no mark on the ruler goes.
TEST(Marks, AsTheSettingsFileKeepsThem) {
  struct Case {
    const char* text;
    std::vector<int32_t> horizontal500;
  };
  // The number before the colon is the orientation, and a text without it gives no marks. A bad
  // entry is dropped on its own: 501 lies past the 500-pixel ruler and $1F and 0x10 are not
  // decimal, yet 120 and 77 around them stay. At most sixteen marks are kept, the first ones in
  // the text.
  const Case cases[] = {
      {"0:120,340,500", {120, 340, 500}},
      {"0:", {}},
      {"1:120,340", {}},  // the vertical ruler's
      {"0:120,501,-3,abc,,$1F,0x10,77", {120, 77}},
      {"0:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"120,340", {}},
      {"", {}},
      {"0:99999999999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::MarksFromText(c.text, core::rdHorizontal, 500), c.horizontal500) << c.text;
  }
  EXPECT_EQ(core::MarksToText(core::rdVertical, {7, 300}), "1:7,300");
  EXPECT_EQ(core::MarksFromText(core::MarksToText(0, {5, 6}), 0, 500),
            (std::vector<int32_t>{5, 6}));
}

core::ScaleFace Face(core::TRulerDirection dir, int w, int h) {
  return {dir, w, h, {100, 11, 12, 21, 22}};
}

// The pointer marker's text stands beside its line, towards the middle near the far end, and
// its area covers everything it draws.
TEST(PointerMarker, ItsLineTextAndArea) {
  struct Case {
    const char* name;
    core::TRulerDirection dir;
    int32_t p;
    core::Rect area;  // the line and the text "120" (18 x 11)
    // Empty unless a row gives labels, so the first four rows show the placement with nothing in
    // the way.
    std::vector<core::Rect> labels = {};
  };
  // The text changes sides when its area would pass the ruler's end: at 495 on a vertical ruler,
  // 495 + 14 = 509 is beyond 500, so the area starts at 495 - 14 = 481. With labels at 10 to 32
  // and 33 to 45, clearing the first would land on the second, so the text goes below both and
  // ends at 57. Rectangles exclude their right edge, so a label ending at column 46 does not
  // overlap an area starting there.
  const Case cases[] = {
      {"horizontal: right of the line, in the tick band",
       core::rdHorizontal,
       120,
       {120, 40, 141, 60}},
      {"horizontal near the far end: left of it", core::rdHorizontal, 490, {469, 40, 491, 60}},
      // Left of the numbers, which end 25 pixels from the edge and are "500" at the widest.
      {"vertical: below the line, left of the numbers", core::rdVertical, 120, {46, 120, 110, 134}},
      {"vertical near the far end: above it", core::rdVertical, 495, {46, 481, 110, 496}},
      // Clear of the captions and the readout, whose columns it shares on a vertical ruler.
      {"vertical, a label below the line: above it", core::rdVertical, 120, {46, 106, 110, 121},
       {{8, 122, 60, 150}}},
      {"vertical, a label on both sides: past it where nearer the line", core::rdVertical, 120,
       {46, 88, 110, 121}, {{8, 100, 60, 150}}},
      {"vertical, past two labels below", core::rdVertical, 30, {46, 30, 110, 57},
       {{8, 10, 50, 32}, {8, 33, 50, 45}}},
      {"vertical, a label short of its columns changes nothing", core::rdVertical, 120,
       {46, 120, 110, 134}, {{8, 110, 46, 140}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool h = c.dir == core::rdHorizontal;
    // The ruler is 500 pixels long in either orientation; only its thickness differs, 60 when
    // horizontal and 110 when vertical.
    const core::ScaleFace face = Face(c.dir, h ? 500 : 110, h ? 60 : 500);
    RecordingCanvas measure;
    EXPECT_EQ(core::PointerMarkerArea(measure, face, c.p, "120", c.labels), c.area);
    // Everything it paints stays inside that area.
    RasterCanvas before(face.width, face.height), after(face.width, face.height);
    core::Overlay overlay;
    overlay.pointer = c.p;
    overlay.pointerText = "120";
    overlay.labels = c.labels;
    core::PaintOverlay(after, face, overlay);
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        if (before.At(x, y) != after.At(x, y)) {
          // ASSERT leaves the test at the first stray pixel, which keeps a misplaced text from
          // reporting thousands of them.
          ASSERT_TRUE(c.area.Contains({x, y})) << x << "," << y;
        }
      }
    }
  }
}

// A clipped paint of the overlay leaves, inside the clip, exactly what a full paint does.
TEST(PaintOverlay, PartialRepaintsMatchTheWhole) {
  // The fixed seed lets a failing clip be reproduced.
  std::mt19937 rng(2468);
  core::Overlay overlay;
  // Marks on the first and last pixel, 0 and 499, put the ends of the ruler to the test as well.
  overlay.marks = {0, 17, 250, 499};
  overlay.guides = Guides::kQuarters;
  overlay.pointer = 300;
  overlay.pointerText = "300";
  for (core::TRulerDirection dir : {core::rdHorizontal, core::rdVertical}) {
    const bool h = dir == core::rdHorizontal;
    const core::ScaleFace face = Face(dir, h ? 500 : 110, h ? 60 : 500);
    RasterCanvas full(face.width, face.height);
    core::PaintScale(full, face);
    core::PaintOverlay(full, face, overlay);
    for (int trial = 0; trial < 60; ++trial) {
      // Both ends are included, so a clip can reach the full width or height, which is right for
      // its exclusive right and bottom edges. Equal draws give an empty clip, for which the loops
      // below compare nothing.
      std::uniform_int_distribution<int> x(0, face.width), y(0, face.height);
      int l = x(rng), r = x(rng), t = y(rng), b = y(rng);
      if (l > r) std::swap(l, r);
      if (t > b) std::swap(t, b);
      RasterCanvas part(face.width, face.height);
      // The canvas and both painters get the same rectangle. Anything a painter wrongly skips as
      // outside the clip then shows up as a difference from the full paint.
      part.SetClip(l, t, r, b);
      const core::Rect clip{l, t, r, b};
      core::PaintScale(part, face, clip);
      core::PaintOverlay(part, face, overlay, clip);
      for (int py = t; py < b; ++py)
        for (int px = l; px < r; ++px)
          ASSERT_EQ(part.At(px, py), full.At(px, py)) << px << "," << py;
    }
  }
}

// Marks, guides and the pointer marker leave every number whole: on either orientation, in
// pixels and in a unit, whatever stands where.
TEST(PaintOverlay, NeverTouchesANumber) {
  core::Overlay overlay;
  // A mark every 3 pixels, 167 in all, puts lines under the numbers wherever they stand. The list
  // is filled directly, so the limit of MarksFromText does not apply.
  for (int32_t p = 0; p <= 500; p += 3) overlay.marks.push_back(p);
  overlay.guides = Guides::kQuarters;
  for (core::TRulerDirection dir : {core::rdHorizontal, core::rdVertical}) {
    for (const core::Unit unit : {core::Unit::kPixels, core::Unit::kCentimeters}) {
      const bool h = dir == core::rdHorizontal;
      core::ScaleFace face = Face(dir, h ? 500 : 110, h ? 60 : 500);
      face.unit = unit;
      face.pixelsPerUnit = 96 / 2.54;
      // This pass only finds the numbers: the recorded Text calls give each one's corner and
      // string, and the canvas's own measurements give its size.
      RecordingCanvas numbers;
      core::PaintScale(numbers, face);
      std::vector<core::Rect> cells;
      for (const std::string& call : numbers.Drawn()) {
        int x = 0, y = 0;
        char text[32];
        // The limit of 31 characters leaves room for the terminator in text, and a result other
        // than 3 skips calls that draw no text.
        if (std::sscanf(call.c_str(), "Text(%d,%d,%31[^,)]", &x, &y, text) == 3) {
          cells.push_back({x, y, x + numbers.TextWidth(text), y + numbers.TextHeight(text)});
        }
      }
      // With no cells the loops below would compare nothing and the test would pass without
      // checking a number.
      ASSERT_FALSE(cells.empty());
      for (int32_t pointer = 0; pointer <= 500; pointer += 25) {
        SCOPED_TRACE((h ? "horizontal" : "vertical") + std::string(" pointer at ") +
                     std::to_string(pointer));
        RasterCanvas bare(face.width, face.height), over(face.width, face.height);
        core::PaintScale(bare, face);
        core::PaintScale(over, face);
        overlay.pointer = pointer;
        overlay.pointerText = "12.5 cm";
        core::PaintOverlay(over, face, overlay);
        for (const core::Rect& cell : cells) {
          // A number may reach past the edge of the face, so its cell is cut to the pixels the
          // canvases have.
          const core::Rect shown = core::Intersect(cell, {0, 0, face.width, face.height});
          for (int y = shown.top; y < shown.bottom; ++y) {
            for (int x = shown.left; x < shown.right; ++x) {
              ASSERT_EQ(over.At(x, y), bare.At(x, y)) << x << "," << y;
            }
          }
        }
      }
    }
  }
}

// The guides read on every style's face and are told from its ticks; the texts of the overlay and
// the loupe read on what is behind them.
TEST(PaintOverlay, ColoursReadOnEveryStyle) {
  for (const core::TStyle& style : core::BuiltInStyles()) {
    SCOPED_TRACE(style.Name);
    const core::TColor guide = core::GuideColor(style.Colors);
    EXPECT_NE(guide, style.Colors.TickColor1);
    EXPECT_NE(guide, style.Colors.TickColor2);
    // Against the ticks a different colour is enough, but against the face the guide needs a
    // contrast of at least 3 to 1.
    EXPECT_GE(core::ContrastRatio(guide, style.Colors.BackColor), 3.0);
  }
  // The bytes run blue, green, red from the high end, so FF is the blue part and red is zero.
  EXPECT_EQ(core::GuideColor(core::BuiltInStyles()[0].Colors), 0x00FFC800) << "cyan";
  EXPECT_GE(core::ContrastRatio(core::kPointerTextColor, core::kPointerTextBack),
            core::kMinTextContrast);
  EXPECT_GE(core::ContrastRatio(core::kLoupeStripText, core::kLoupeStripBack),
            core::kMinTextContrast);
}

}  // namespace
