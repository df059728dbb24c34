// Edge finding in the measure tool's still picture: the spans the beams find from a pixel, and
// the sides of a dragged rectangle snapping to edges.
#include "core/measure_tool/edge_finder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/unit/support/test_picture.h"

namespace {

using core::Rect;
using core::Rgb;
using testing_support::kBlack;
using testing_support::kWhite;
using testing_support::TestPicture;

// Grey of one level in all three channels.
constexpr Rgb Grey(int32_t level) {
  return static_cast<Rgb>(level) * 0x010101;
}

TEST(ColorDifferenceTest, IsTheLargestChannelDifference) {
  struct Case {
    Rgb a, b;
    int32_t difference;
  };
  const Case cases[] = {
      {kWhite, kWhite, 0},         {kBlack, kWhite, 255},
      {0xFFFF00, kWhite, 255},      // yellow on white: blue alone
      {0x102030, 0x112233, 3},      // 1, 2 and 3 apart
      {0x0A0000, 0x000000, 10},     // red alone
      {0x000A00, 0x000000, 10},     // green alone
      {0x00000A, 0x000000, 10},     // blue alone
      {0xFF102030, 0x00102030, 0},  // the top byte (alpha, padding) is never read
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ColorDifference(c.a, c.b), c.difference) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(core::ColorDifference(c.b, c.a), c.difference);
  }
}

struct SpanCase {
  const char* name;
  std::function<TestPicture()> picture;
  core::Point from;
  int32_t tolerance;
  Rect span;
};

// A picture 400 by 200, with a row of padding after each row of pixels.
TestPicture Plain(Rgb fill) {
  return TestPicture(400, 200, fill, 3);
}

// A white box of 240 by 36 pixels at (100, 50) on black.
TestPicture BoxOnBlack() {
  return Plain(kBlack).Fill({100, 50, 340, 86}, kWhite);
}

// White to black from x = 100 over the anti-aliased pixels 230, 200, 128, 50.
TestPicture SoftEdge() {
  TestPicture p = Plain(kWhite).Fill({104, 0, 400, 200}, kBlack);
  const int32_t ramp[] = {230, 200, 128, 50};
  for (int32_t i = 0; i < 4; ++i) p.Fill({100 + i, 0, 101 + i, 200}, Grey(ramp[i]));
  return p;
}

// Grey rising by one level a pixel from 0 at x = 0.
TestPicture Gradient() {
  TestPicture p = Plain(kBlack);
  for (int32_t x = 0; x < 400; ++x) p.Fill({x, 0, x + 1, 200}, Grey(x * 255 / 399));
  return p;
}

// A grey field with a pixel at (200, 100) and one column right of it that differs in one
// channel by `by`.
TestPicture OneChannelApart(Rgb by) {
  return Plain(0x808080).Fill({210, 0, 400, 200}, 0x808080 + by);
}

TEST(FindSpanTest, BeamsStopAtTheFirstPixelPastTheTolerance) {
  const SpanCase cases[] = {
      {"a solid fill runs to the picture's edges",
       [] { return Plain(kWhite); },
       {200, 100},
       30,
       {0, 0, 400, 200}},
      {"inside a box: the pixels between its edges, the edges left out",
       BoxOnBlack,
       {150, 60},
       30,
       {100, 50, 340, 86}},
      {"on the box's first pixel", BoxOnBlack, {100, 50}, 30, {100, 50, 340, 86}},
      {"in the gap around the box: up to it, and to the picture's edge past it",
       BoxOnBlack,
       {50, 70},
       30,
       {0, 0, 100, 200}},
      {"a one-pixel line stops the beam next to it",
       [] {
         return Plain(kWhite).Fill({150, 0, 151, 200}, kBlack);
       },
       {120, 100},
       30,
       {0, 0, 150, 200}},
      {"on a one-pixel line: one pixel across, its whole length along",
       [] {
         return Plain(kWhite).Fill({150, 0, 151, 200}, kBlack);
       },
       {150, 100},
       30,
       {150, 0, 151, 200}},
      {"an anti-aliased border stops the beam at its first pixel past the tolerance (200)",
       SoftEdge,
       {50, 100},
       30,
       {0, 0, 101, 200}},
      {"the same border at a wide tolerance stops at its darker pixel (128)",
       SoftEdge,
       {50, 100},
       60,
       {0, 0, 102, 200}},
      {"a gradient is measured against the first pixel, not from pixel to pixel",
       Gradient,
       {200, 100},
       30,
       {200 - 48, 0, 200 + 48, 200}},
      {"red alone 31 apart is an edge",
       [] { return OneChannelApart(0x1F0000); },
       {200, 100},
       30,
       {0, 0, 210, 200}},
      {"green alone 31 apart is an edge",
       [] { return OneChannelApart(0x001F00); },
       {200, 100},
       30,
       {0, 0, 210, 200}},
      {"blue alone 31 apart is an edge",
       [] { return OneChannelApart(0x00001F); },
       {200, 100},
       30,
       {0, 0, 210, 200}},
      {"30 apart at tolerance 30 is none",
       [] { return OneChannelApart(0x1E0000); },
       {200, 100},
       30,
       {0, 0, 400, 200}},
      {"tolerance 0: a difference of 1 is an edge",
       [] { return OneChannelApart(0x000001); },
       {200, 100},
       0,
       {0, 0, 210, 200}},
      {"tolerance 255: nothing is an edge, not even black on white",
       BoxOnBlack,
       {150, 60},
       255,
       {0, 0, 400, 200}},
      {"from the picture's first column", BoxOnBlack, {0, 70}, 30, {0, 0, 100, 200}},
      {"from the picture's last column", BoxOnBlack, {399, 70}, 30, {340, 0, 400, 200}},
      {"outside the picture: nothing", BoxOnBlack, {400, 100}, 30, {}},
      {"before the picture: nothing", BoxOnBlack, {-1, 0}, 30, {}},
  };
  for (const SpanCase& c : cases) {
    const TestPicture picture = c.picture();
    EXPECT_EQ(core::FindSpan(picture.View(), c.from, c.tolerance), c.span) << c.name;
  }
}

TEST(FindSpanTest, AnEmptyPictureHasNoSpan) {
  EXPECT_EQ(core::FindSpan(core::PictureView{}, {0, 0}, 30), Rect{});
}

TEST(DraggedRectTest, HoldsBothCornerPixelsWhicheverWayItIsDragged) {
  EXPECT_EQ(core::DraggedRect({10, 20}, {13, 25}), (Rect{10, 20, 14, 26}));
  EXPECT_EQ(core::DraggedRect({13, 25}, {10, 20}), (Rect{10, 20, 14, 26}));
  EXPECT_EQ(core::DraggedRect({13, 20}, {10, 25}), (Rect{10, 20, 14, 26}));
  EXPECT_EQ(core::DraggedRect({7, 7}, {7, 7}), (Rect{7, 7, 8, 8}));
}

struct SnapCase {
  const char* name;
  std::function<TestPicture()> picture;
  Rect dragged;
  Rect snapped;
};

// Two white boxes on black with a gap of 30 pixels between them: x 100..159 and 190..259.
TestPicture TwoBoxes() {
  return Plain(kBlack).Fill({100, 50, 160, 150}, kWhite).Fill({190, 50, 260, 150}, kWhite);
}

// The box of BoxOnBlack with a border of two grey pixels around it.
TestPicture BorderedBox() {
  return Plain(kBlack).Fill({98, 48, 342, 88}, Grey(128)).Fill({100, 50, 340, 86}, kWhite);
}

// A white box with a line of black text pixels two columns inside its left border.
TestPicture BoxWithText() {
  TestPicture p = BoxOnBlack();
  for (int32_t y = 55; y < 60; ++y) p.Set(102, y, kBlack);
  return p;
}

TEST(SnapBoundsTest, EachSideMovesToTheStrongestEdgeWithinFourPixels) {
  const SnapCase cases[] = {
      {"let go around a box: it holds the box's pixels, as the beams measure it",
       BoxOnBlack,
       {97, 47, 343, 89},
       {100, 50, 340, 86}},
      {"let go inside a box: the same", BoxOnBlack, {103, 53, 337, 83}, {100, 50, 340, 86}},
      {"four pixels off still snaps", BoxOnBlack, {96, 46, 344, 90}, {100, 50, 340, 86}},
      {"five pixels off stays where it was let go",
       BoxOnBlack,
       {95, 45, 345, 91},
       {95, 45, 345, 91}},
      {"already on the edges: stays", BoxOnBlack, {100, 50, 340, 86}, {100, 50, 340, 86}},
      {"in a gap: exactly the gap", TwoBoxes, {162, 60, 188, 140}, {160, 60, 190, 140}},
      {"no edge anywhere: stays", [] { return Plain(kWhite); }, {10, 10, 50, 50}, {10, 10, 50, 50}},
      {"of two edges as strong, the nearer", BorderedBox, {101, 60, 339, 75}, {100, 60, 340, 75}},
      {"of two as strong and as near, the outer",
       BorderedBox,
       {99, 60, 341, 75},
       {98, 60, 342, 75}},
      {"a side crossing a few text pixels keeps to the border",
       BoxWithText,
       {102, 52, 338, 84},
       {100, 50, 340, 86}},
      {"sides that would meet stay as let go on that axis",
       BoxOnBlack,
       {99, 60, 102, 70},
       {99, 60, 102, 70}},
      {"a rectangle reaching past the picture is cut to it",
       BoxOnBlack,
       {-20, -20, 450, 300},
       {0, 0, 400, 200}},
  };
  for (const SnapCase& c : cases) {
    const TestPicture picture = c.picture();
    EXPECT_EQ(core::SnapBounds(picture.View(), c.dragged, 30), c.snapped) << c.name;
  }
}

}  // namespace
