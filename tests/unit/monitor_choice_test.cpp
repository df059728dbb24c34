/*
 * Checks how a window is assigned to one of several monitors, given as an index into the list. The
 * monitor sharing the largest area with the window wins, and when there is no shared area the
 * nearest one does. Ties go to the lower index, so the order of kMonitors is part of what the
 * cases assert.
 */
#include "core/ruler/monitor_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

// Two monitors side by side, the primary one first, and a third below the second.
const std::vector<Rect> kMonitors = {
    {0, 0, 1024, 768}, {1024, 0, 2048, 768}, {1024, 768, 2048, 1536}};

// Rect holds edges, so the size is added to the corner; both sums must fit in int32_t.
Rect At(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

TEST(MonitorHolding, TakesTheMonitorWithTheLargestPartOfTheWindow) {
  struct Case {
    const char* what;
    Rect window;
    size_t monitor;
  };
  // The half case puts 250 x 60 pixels on each of the first two. The last covers 24 columns of the
  // first and 86 x 768 pixels of both others, so index 1 beats 2.
  const Case cases[] = {
      {"wholly on the first", At(100, 100, 500, 60), 0},
      {"wholly on the second", At(1200, 100, 500, 60), 1},
      {"more on the second", At(900, 100, 500, 60), 1},
      {"more on the first", At(700, 100, 500, 60), 0},
      {"an exact half each goes to the earlier", At(774, 100, 500, 60), 0},
      {"mostly on the one below", At(1100, 740, 110, 305), 2},
      {"across three, tied between the second and third", At(1000, -100, 110, 2000), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorHolding(kMonitors, c.window), c.monitor) << c.what;
}

TEST(MonitorHolding, TakesTheNearestMonitorWhenTheWindowIsOnNone) {
  struct Case {
    const char* what;
    Rect window;
    size_t monitor;
  };
  // At (1000, 800) the window is 32 pixels below the first monitor but ends only 14 left of the
  // third. In the far-ends case the right edge is exactly INT32_MAX, while the vertical gap to the
  // third monitor, 2147484406, no longer fits in int32_t.
  const Case cases[] = {
      {"above the second", At(1500, -500, 500, 60), 1},
      {"left of the first", At(-900, 300, 500, 60), 0},
      {"right of the third", At(2500, 1000, 500, 60), 2},
      {"below the first, nearer the third's corner", At(1000, 800, 10, 10), 2},
      {"below the first", At(100, 1000, 500, 60), 0},
      {"no area, inside the second", At(1500, 300, 0, 0), 1},
      {"the far ends of the coordinates", At(INT32_MAX - 10, INT32_MIN, 10, 10), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorHolding(kMonitors, c.window), c.monitor) << c.what;
}

TEST(MonitorHolding, OneMonitorHoldsEverything) {
  EXPECT_EQ(MonitorHolding({{0, 0, 800, 600}}, At(5000, 5000, 10, 10)), 0u);
}

}  // namespace
}  // namespace core
