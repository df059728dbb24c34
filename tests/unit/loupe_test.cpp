// The loupe's tables: its zoom steps, the area it shows, where it stands beside the pointer at
// every edge and corner and on two monitors, its magnified picture with grid and frame, and its
// strip.
#include "core/loupe/loupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/support/test_canvases.h"

namespace {

using core::LoupePlace;
using core::LoupeSource;
using core::PixelImage;
using core::Point;
using core::Rect;
using core::Rgb;

TEST(LoupeZoom, StepsStopAtEitherEndAndBadValuesFallBack) {
  struct Case {
    int32_t zoom, in, out;
  };
  const Case cases[] = {{2, 4, 2}, {4, 8, 2}, {8, 16, 4}, {16, 16, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(core::ZoomIn(c.zoom), c.in) << c.zoom;
    EXPECT_EQ(core::ZoomOut(c.zoom), c.out) << c.zoom;
  }
  for (const int32_t z : {2, 4, 8, 16}) EXPECT_EQ(core::LoupeZoomOrDefault(z), z);
  for (const int32_t z : {0, 1, 3, 5, 32, -4, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(core::LoupeZoomOrDefault(z), core::kDefaultLoupeZoom) << z;
  }
}

TEST(LoupeSource, TheAreaMagnifiedToTheLoupeWithThePointersPixelInItsMiddle) {
  struct Case {
    int32_t zoom;
    Rect area;
  };
  const Case cases[] = {{2, {260, 160, 340, 240}},
                        {4, {280, 180, 320, 220}},
                        {8, {290, 190, 310, 210}},
                        {16, {295, 195, 305, 205}}};
  for (const Case& c : cases) {
    const Rect a = LoupeSource({300, 200}, c.zoom);
    EXPECT_EQ(a, c.area) << c.zoom;
    EXPECT_EQ(a.Width() * c.zoom, core::kLoupeSize);
  }
}

// The loupe must never cover what it shows nor the pointer's shape, and must stay on the
// monitor that holds the pointer.
void ExpectClear(const Rect& loupe, Point p, int32_t zoom, const Rect& monitor) {
  const Rect shown = LoupeSource(p, zoom);
  const Rect pointer{p.x, p.y, p.x + 32, p.y + 32};
  EXPECT_TRUE(core::Intersect(loupe, shown).IsEmpty()) << "covers what it shows";
  EXPECT_TRUE(core::Intersect(loupe, pointer).IsEmpty()) << "covers the pointer";
  EXPECT_EQ(core::Intersect(loupe, monitor), loupe) << "off the monitor";
  EXPECT_EQ(loupe.Width(), core::kLoupeSize);
  EXPECT_EQ(loupe.Height(), core::kLoupeSize);
}

TEST(LoupePlace, BesideThePointerAndToTheOtherSideNearAnEdge) {
  const Rect screen{0, 0, 1024, 768};
  struct Case {
    const char* where;
    Point pointer;
    Rect expected;  // at 4 times
  };
  // To the right of the pointer's shape (32 wide), 8 apart, centred on the pointer's height;
  // near the right edge to the left of the area shown; near the top and bottom edges pushed
  // onto the screen.
  const Case cases[] = {
      {"middle", {500, 400}, {540, 320, 700, 480}},
      {"left edge", {0, 400}, {40, 320, 200, 480}},
      {"right edge", {1023, 400}, {835, 320, 995, 480}},
      {"top edge", {500, 0}, {540, 0, 700, 160}},
      {"bottom edge", {500, 767}, {540, 608, 700, 768}},
      {"top left corner", {0, 0}, {40, 0, 200, 160}},
      {"top right corner", {1023, 0}, {835, 0, 995, 160}},
      {"bottom left corner", {0, 767}, {40, 608, 200, 768}},
      {"bottom right corner", {1023, 767}, {835, 608, 995, 768}},
      {"just room on the right", {824, 400}, {864, 320, 1024, 480}},
      {"one pixel short on the right", {825, 400}, {637, 320, 797, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Rect loupe = LoupePlace(c.pointer, 4, screen, 32);
    EXPECT_EQ(loupe, c.expected);
    ExpectClear(loupe, c.pointer, 4, screen);
  }
}

TEST(LoupePlace, ClearOfTheAreaShownAtEveryZoomEverywhereOnTwoMonitors) {
  // Side by side, the right one taller and higher, as a laptop beside a monitor.
  const Rect monitors[] = {{0, 0, 1366, 768}, {1366, -312, 3286, 768}};
  for (const Rect& m : monitors) {
    for (const int32_t zoom : core::kLoupeZooms) {
      for (int32_t x = m.left; x < m.right; x += 97) {
        for (int32_t y = m.top; y < m.bottom; y += 89) {
          for (const Point p : {Point{x, y}, Point{m.right - 1, y}, Point{x, m.bottom - 1}}) {
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y) + " at " +
                         std::to_string(zoom));
            ExpectClear(LoupePlace(p, zoom, m, 32), p, zoom, m);
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

TEST(LoupePlace, AMonitorTooNarrowForEitherSidePutsItBelowOrAbove) {
  const Rect narrow{0, 0, 300, 768};
  EXPECT_EQ(LoupePlace({150, 100}, 2, narrow, 32), (Rect{70, 148, 230, 308}));
  EXPECT_EQ(LoupePlace({150, 700}, 2, narrow, 32), (Rect{70, 492, 230, 652}));
}

// With the pointer on the ruler the loupe keeps off it: across from the ticked edge (above a
// horizontal ruler, left of a vertical one), else on the ticked side, else beside the pointer.
TEST(LoupePlace, OffTheRulerWhenThePointerIsOnIt) {
  const Rect screen{0, 0, 1024, 768};
  const core::RulerArea horizontal{{100, 300, 600, 360}, true};
  const core::RulerArea atTheTop{{100, 0, 600, 60}, true};
  const core::RulerArea vertical{{400, 100, 510, 600}, false};
  const core::RulerArea atTheLeft{{0, 100, 110, 600}, false};
  struct Case {
    const char* where;
    Point pointer;
    core::RulerArea ruler;
    Rect expected;  // at 4 times
  };
  const Case cases[] = {
      {"above a horizontal ruler", {300, 330}, horizontal, {220, 132, 380, 292}},
      {"below one at the top of the screen, clear of the pointer",
       {300, 30},
       atTheTop,
       {220, 70, 380, 230}},
      {"left of a vertical ruler", {450, 300}, vertical, {232, 220, 392, 380}},
      {"right of one at the left edge", {50, 300}, atTheLeft, {118, 220, 278, 380}},
      {"right of one at the left edge, pointer far right on it",
       {100, 300},
       atTheLeft,
       {140, 220, 300, 380}},
      {"no room off it: beside the pointer",
       {50, 300},
       {{0, 0, 1024, 768}, true},
       {90, 220, 250, 380}},
      {"the pointer off the ruler: beside the pointer",
       {700, 330},
       horizontal,
       {740, 250, 900, 410}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Rect loupe = LoupePlace(c.pointer, 4, screen, 32, c.ruler);
    EXPECT_EQ(loupe, c.expected);
    ExpectClear(loupe, c.pointer, 4, screen);
    if (c.ruler.bounds.Contains(c.pointer) && c.ruler.bounds.Width() < screen.Width()) {
      EXPECT_TRUE(core::Intersect(loupe, c.ruler.bounds).IsEmpty()) << "covers the ruler";
    }
  }
}

// A source whose every pixel is told apart: x in red, y in green.
PixelImage Pattern(int32_t side) {
  PixelImage p;
  p.width = p.height = side;
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) p.pixels.push_back(Rgb(x) << 16 | Rgb(y) << 8 | 0x80);
  }
  return p;
}

TEST(MagnifiedLoupe, EachPixelBecomesASquareWithGridFromEightThePointersPixelAndTheWholeFramed) {
  for (const int32_t zoom : core::kLoupeZooms) {
    SCOPED_TRACE(zoom);
    const int32_t side = core::kLoupeSize / zoom;
    const PixelImage source = Pattern(side);
    const PixelImage image = core::MagnifiedLoupe(source, zoom);
    ASSERT_EQ(image.width, core::kLoupeSize);
    ASSERT_EQ(image.height, core::kLoupeSize);
    const int32_t c = side / 2;
    // The frame: two rings around the pointer's pixel's square, the inner against that pixel.
    const Rgb pointed = source.At(c, c);
    const Rgb inner = core::IsLight(pointed) ? 0x000000 : 0xFFFFFF;
    const Rect cell{c * zoom, c * zoom, (c + 1) * zoom, (c + 1) * zoom};
    const auto ring = [&](int32_t x, int32_t y) -> int {
      for (int r = 1; r <= 2; ++r) {
        const Rect o{cell.left - r, cell.top - r, cell.right + r, cell.bottom + r};
        const bool on = (x == o.left || x == o.right - 1) && y >= o.top && y < o.bottom;
        const bool across = (y == o.top || y == o.bottom - 1) && x >= o.left && x < o.right;
        if (on || across) return r;
      }
      return 0;
    };
    for (int32_t y = 0; y < image.height; ++y) {
      for (int32_t x = 0; x < image.width; ++x) {
        const Rgb source_pixel = source.At(x / zoom, y / zoom);
        Rgb expected = source_pixel;
        if (zoom >= 8 && (x % zoom == 0 || y % zoom == 0)) {
          expected = core::GridColor(source_pixel);
        }
        if (const int r = ring(x, y)) expected = r == 1 ? inner : inner ^ 0xFFFFFF;
        // The frame round the whole, against what it stands on.
        const int32_t last = core::kLoupeSize - 1;
        if (x == 0 || y == 0 || x == last || y == last) {
          expected = core::IsLight(expected) ? 0x000000 : 0xFFFFFF;
        }
        ASSERT_EQ(image.At(x, y), expected) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(MagnifiedLoupe, TheFrameAndTheGridReadOnLightAndDarkPixels) {
  struct Case {
    Rgb color;
    bool light;
    Rgb grid;
  };
  const Case cases[] = {
      {0xFFFFFF, true, 0xC0C0C0}, {0x000000, false, 0x3F3F3F}, {0xFF0000, false, 0xFF3F3F},
      {0x00FF00, true, 0x00C000}, {0x808080, true, 0x606060},  {0x7F7F7F, false, 0x9F9F9F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::IsLight(c.color), c.light) << std::hex << c.color;
    EXPECT_EQ(core::GridColor(c.color), c.grid) << std::hex << c.color;
  }
}

TEST(LoupeText, ColourAsHashAndSixHexDigits) {
  EXPECT_EQ(core::ColorText(0x1A2B3C), "#1A2B3C");
  EXPECT_EQ(core::ColorText(0x000000), "#000000");
  EXPECT_EQ(core::ColorText(0xFFFFFF), "#FFFFFF");
}

TEST(LoupeStrip, TwoLinesOnADarkBandAlongTheBottomWithASwatchOfTheColour) {
  testing_support::RasterCanvas canvas(core::kLoupeSize, core::kLoupeSize);
  const core::TColor before = canvas.At(0, 0);
  core::PaintLoupeStrip(canvas, {"612, 340   112 px", "#1A2B3C", 0x1A2B3C});
  const Rect band = core::LoupeStripArea(canvas.TextHeight("0"));
  EXPECT_EQ(band, (Rect{0, band.top, core::kLoupeSize, core::kLoupeSize}));
  EXPECT_LT(band.Height(), core::kLoupeSize / 4) << "the strip hides little of the picture";
  EXPECT_EQ(canvas.At(0, band.top - 1), before) << "above the band, the picture";
  EXPECT_EQ(canvas.At(core::kLoupeSize - 1, band.top),
            canvas.At(core::kLoupeSize - 1, band.bottom - 1));
  EXPECT_NE(canvas.At(core::kLoupeSize - 1, band.top), before);
  // The swatch on the second line, in the colour as the canvas takes it (0x00BBGGRR).
  const int32_t line = canvas.TextHeight("0");
  EXPECT_EQ(canvas.At(2 + line / 2, band.bottom - 2 - line / 2), 0x003C2B1A);

  testing_support::RecordingCanvas recording;
  core::PaintLoupeStrip(recording, {"612, 340   112 px", "#1A2B3C", 0x1A2B3C});
  std::vector<std::string> texts;
  for (const std::string& d : recording.Drawn()) {
    if (d.rfind("Text(", 0) == 0) texts.push_back(d.substr(d.find(',', d.find(',') + 1) + 1));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"612, 340   112 px) font 16777215",
                                             "#1A2B3C) font 16777215"}));
}

}  // namespace
