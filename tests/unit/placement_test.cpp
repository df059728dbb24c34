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

}  // namespace
}  // namespace core
