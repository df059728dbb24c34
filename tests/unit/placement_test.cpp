/*
 * Checks where a window is put on a monitor: centred in the work area, or beside the ruler. Both
 * functions take plain rectangles and return the window's top left corner, so no real monitor is
 * needed. Where the window does not fit, its left and top edges take precedence, which keeps the
 * title bar in reach.
 */
#include "core/ruler/placement.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace core {
namespace {

TEST(CentredIn, CentresInTheWorkAreaOfTheRulersMonitorAndKeepsTheTitleBarOnIt) {
  struct Case {
    const char* name;
    Rect area;
    Size size;
    Point expected;
  };
  // In the first row x is 1024 / 2 - 421 / 2 = 512 - 210 = 302, and the area's own left and top
  // are added after that. A window of 1500 in an area of 1024 would start 238 to the left, so it
  // is held at the area's edge. The extreme area is 2^32 - 1 wide, more than 32 bits can hold with
  // a sign.
  const Case cases[] = {
      {"one monitor, taskbar at the bottom", {0, 0, 1024, 738}, {421, 473}, {302, 133}},
      {"taskbar along the top", {0, 30, 1024, 768}, {421, 473}, {302, 163}},
      {"taskbar along the left", {40, 0, 1024, 768}, {421, 473}, {322, 148}},
      {"second monitor, right of the primary", {1024, 30, 2048, 768}, {421, 473}, {1326, 163}},
      {"monitor left of and above the primary", {-1280, -1024, 0, 0}, {421, 473}, {-850, -748}},
      // Each half is halved on its own: 1025 / 2 - 421 / 2 = 512 - 210.
      {"odd width and odd size", {0, 0, 1025, 767}, {421, 473}, {302, 147}},
      {"as large as the area", {0, 30, 1024, 768}, {1024, 738}, {0, 30}},
      {"larger than the area", {1024, 30, 2048, 768}, {1500, 900}, {1024, 30}},
      {"wider only", {0, 0, 800, 600}, {1000, 100}, {0, 250}},
      {"extreme numbers do not overflow",
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       {2, 2},
       {-2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p = CentredIn(c.area, c.size);
    EXPECT_EQ(p, c.expected) << p.x << "," << p.y;
  }
}

// The calibration dialog (360 x 200, frame included) beside the ruler, never over its numbers.
TEST(BesideRuler, BelowOrAboveAHorizontalRulerRightOrLeftOfAVerticalOneWhicheverFits) {
  struct Case {
    const char* name;
    Rect ruler;
    bool horizontal;
    Point expected;
    // Used by each row that names no area of its own; the dialog's size is the same throughout.
    Rect area{0, 0, 1920, 1040};
    Size size{360, 200};
  };
  // The gap to the ruler is 8 pixels: 260 + 8 = 268. The row with exactly enough room has 832 + 8
  // + 200 = 1040, the area's bottom, so touching it still counts as fitting. With room on neither
  // side the larger one wins: 190 pixels below against 150 above puts the dialog at 218, then
  // moves it up to 400 - 200 = 200, over the ruler if need be.
  const Case cases[] = {
      {"below a horizontal ruler, level with its left end", {100, 200, 600, 260}, true, {100, 268}},
      {"above one near the work area's bottom", {100, 900, 600, 960}, true, {100, 692}},
      {"exactly room below", {100, 772, 600, 832}, true, {100, 840}},
      {"moved in from the right edge", {1700, 200, 2200, 260}, true, {1560, 268}},
      {"moved in from the left edge", {-300, 200, 200, 260}, true, {0, 268}},
      {"right of a vertical ruler, level with its top", {100, 200, 210, 700}, false, {218, 200}},
      {"left of one near the right edge", {1800, 100, 1910, 600}, false, {1432, 100}},
      {"moved up from the work area's bottom", {100, 900, 210, 1400}, false, {218, 840}},
      {"on a monitor left of the primary",
       {-1000, 100, -500, 160},
       true,
       {-1000, 168},
       {-1280, 0, 0, 1024}},
      // No room either side: on the side with more, moved onto the monitor.
      {"more room below", {0, 150, 800, 210}, true, {0, 200}, {0, 0, 800, 400}},
      {"more room above", {0, 190, 800, 250}, true, {0, 0}, {0, 0, 800, 400}},
      {"more room right", {300, 0, 440, 400}, false, {440, 0}, {0, 0, 800, 400}},
      {"more room left", {360, 0, 500, 400}, false, {0, 0}, {0, 0, 800, 400}},
      {"larger than the work area", {0, 0, 300, 60}, true, {0, 0}, {0, 0, 300, 150}},
      {"extreme numbers do not overflow",
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       true,
       {0, 840}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p = BesideRuler(c.ruler, c.horizontal, c.size, c.area);
    EXPECT_EQ(p, c.expected) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace core
