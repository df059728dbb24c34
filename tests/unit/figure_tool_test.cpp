// The measure tool's line and angle modes: ends that snap to edges along their line, the points
// placed by drags and clicks, dragged again and nudged, and Shift's steps.
#include "core/measure_tool/figure_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/measure_tool/edge_finder.h"
#include "core/measure_tool/line_geometry.h"
#include "tests/unit/support/test_picture.h"

namespace {

using FigureModifiers = core::PointerModifiers;
using core::MeasureMode;
using core::Point;
using testing_support::kBlack;
using testing_support::kWhite;
using testing_support::TestPicture;

// A white box of 240 by 40 at (100, 50) on black, 400 by 200.
TestPicture BoxPicture() {
  return TestPicture(400, 200, kBlack, 3).Fill({100, 50, 340, 90}, kWhite);
}

TEST(SnapLineEndTest, AnEndMovesAlongItsLineToTheNearestEdgeWithinSixPixels) {
  const TestPicture picture = BoxPicture();
  struct Case {
    Point from, end, snapped;
  } const cases[] = {
      // Across the box: its sides lie between columns 99/100 and 339/340.
      {{20, 70}, {335, 70}, {340, 70}},   // short of the right side
      {{20, 70}, {345, 70}, {340, 70}},   // past it
      {{20, 70}, {346, 70}, {340, 70}},   // six past: still in reach
      {{20, 70}, {347, 70}, {347, 70}},   // seven: out of reach, as it was
      {{380, 70}, {104, 70}, {100, 70}},  // from the right, the left side
      {{380, 70}, {94, 70}, {100, 70}},
      {{200, 150}, {200, 93}, {200, 90}},  // up to the bottom side
      {{200, 10}, {200, 47}, {200, 50}},   // down to the top side
      // Slanted at 45° into the top left corner's side: the corner of the pixel it enters.
      {{60, 10}, {98, 48}, {100, 50}},
      {{20, 70}, {20, 70}, {20, 70}},    // no length: no direction to look in
      {{20, 70}, {200, 70}, {200, 70}},  // in the plain white: nothing near
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::SnapLineEnd(picture.View(), c.from, c.end, 30), c.snapped)
        << c.end.x << "," << c.end.y;
  }
  // Two edges as near: the one further from where the line comes from. A white column of two
  // pixels at 300: an end at 301 is one from either side of it.
  const TestPicture column = TestPicture(400, 200, kBlack).Fill({300, 0, 302, 200}, kWhite);
  EXPECT_EQ(core::SnapLineEnd(column.View(), {20, 70}, {301, 70}, 30), (Point{302, 70}));
  EXPECT_EQ(core::SnapLineEnd(column.View(), {380, 70}, {301, 70}, 30), (Point{300, 70}));
  // Faint differences within the tolerance are no edge; at the edge of the picture nothing.
  const TestPicture faint = TestPicture(400, 200, kBlack).Fill({300, 0, 400, 200}, 0x141414);
  EXPECT_EQ(core::SnapLineEnd(faint.View(), {20, 70}, {302, 70}, 30), (Point{302, 70}));
  EXPECT_EQ(core::SnapLineEnd(faint.View(), {20, 70}, {302, 70}, 10), (Point{300, 70}));
  EXPECT_EQ(core::SnapLineEnd(picture.View(), {20, 70}, {399, 70}, 30), (Point{399, 70}));
}

class FigureToolTest : public testing::Test {
 protected:
  void Start(MeasureMode mode) {
    figure.Reset(mode, picture.View(), {});
    figure.SetTolerance(30);
  }
  void Drag(Point from, Point to, FigureModifiers modifiers = {}) {
    figure.Pressed(from);
    figure.Moved(to, modifiers);
    figure.Released(to, modifiers);
  }
  void Click(Point at, FigureModifiers modifiers = {}) {
    figure.Moved(at, modifiers);
    figure.Pressed(at);
    figure.Released(at, modifiers);
  }
  std::vector<Point> Points() const { return figure.Points(); }

  TestPicture picture = BoxPicture();
  core::FigureTool figure;
};

TEST_F(FigureToolTest, ALineIsADragOrTwoClicksAndItsEndsSnap) {
  Start(MeasureMode::kLine);
  Drag({97, 70}, {343, 70});
  EXPECT_TRUE(figure.Finished());
  EXPECT_EQ(Points(), (std::vector<Point>{{100, 70}, {340, 70}}));
  // Alt as it is let go: where it was drawn.
  Drag({97, 80}, {343, 80}, {.alt = true});
  EXPECT_EQ(Points(), (std::vector<Point>{{97, 80}, {343, 80}}));
  // A click places the first point; the second follows the pointer until the next click.
  Click({150, 20});
  EXPECT_FALSE(figure.Finished());
  figure.Moved({150, 120}, {});
  EXPECT_EQ(Points(), (std::vector<Point>{{150, 20}, {150, 120}}));
  Click({150, 120});
  EXPECT_TRUE(figure.Finished());
  EXPECT_EQ(Points(), (std::vector<Point>{{150, 20}, {150, 120}}));  // plain white: no edge
  // A second click on the first point is no line yet.
  Click({30, 30});
  Click({30, 30});
  EXPECT_FALSE(figure.Finished());
}

TEST_F(FigureToolTest, AFinishedLinesEndsAreDraggedAgainAndTheLastTouchedIsNudged) {
  Start(MeasureMode::kLine);
  Drag({20, 150}, {200, 150});
  EXPECT_TRUE(figure.Holds({24, 146}));
  EXPECT_FALSE(figure.Holds({27, 150}));
  Drag({21, 151}, {60, 120});  // takes the first end, not a new line
  EXPECT_EQ(Points(), (std::vector<Point>{{60, 120}, {200, 150}}));
  EXPECT_TRUE(figure.Nudge(-1, 0));
  EXPECT_TRUE(figure.Nudge(0, 10));
  EXPECT_EQ(Points(), (std::vector<Point>{{59, 130}, {200, 150}}));
  // A press away from both ends starts a new line; nothing to nudge until it is finished.
  figure.Pressed({300, 150});
  EXPECT_FALSE(figure.Nudge(1, 0));
}

TEST_F(FigureToolTest, ShiftStepsALinesEndByFifteenDegreesAndTheLabelSaysTheStep) {
  Start(MeasureMode::kLine);
  figure.Pressed({50, 150});
  figure.Moved({150, 128}, {.shift = true});  // 12.4°: the step is 15°
  EXPECT_EQ(figure.Step(), 15);
  figure.Released({150, 128}, {.shift = true});
  EXPECT_EQ(Points()[1], core::StepLineEnd({50, 150}, {150, 128}, {}).end);
  // Moved again without Shift: no step to say.
  Drag(Points()[1], {150, 128});
  EXPECT_EQ(figure.Step(), std::nullopt);
}

TEST_F(FigureToolTest, AProtractorIsThreePointsTheArmsSnapAndShiftStepsFromTheOtherArm) {
  Start(MeasureMode::kAngle);
  Click({30, 150});   // the vertex
  Click({150, 150});  // the first arm, level
  EXPECT_FALSE(figure.Finished());
  Click({150, 91});  // the second arm, snapped onto the box's bottom side along the arm
  ASSERT_TRUE(figure.Finished());
  EXPECT_EQ(Points()[0], (Point{30, 150}));
  EXPECT_EQ(Points()[1], (Point{150, 150}));
  EXPECT_EQ(Points()[2].y, 90);
  // Each point held and moved again; the arm from the other arm by Shift's steps.
  Drag(Points()[2], {130, 50}, {.shift = true});
  EXPECT_EQ(figure.Step(), 45);
  EXPECT_EQ(core::ProtractorOfStep(*figure.Step()).angle, 45.0);
  Drag({30, 150}, {20, 160});
  EXPECT_EQ(Points()[0], (Point{20, 160}));
  EXPECT_EQ(figure.Step(), std::nullopt);
  // A drag from the vertex places the first arm at once.
  Drag({300, 180}, {380, 180});
  EXPECT_EQ(Points().size(), 3U);
  EXPECT_FALSE(figure.Finished());
}

}  // namespace
