/*
 * Feeds runs of wheel deltas to a WheelNotches and compares the whole notches each Turn returns,
 * with 120 to a notch and the remainder carried into the next turn.
 */
#include "core/base/wheel_notches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WheelNotches, PartialTurnsAddUpToWholeNotches) {
  struct Case {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> notches;  // what each turn returns
  };
  // For 90, -60, -90, -60 the rest runs 90, 30, -60, -120, and only the last makes a notch.
  const Case cases[] = {
      {"a plain wheel, a notch at a time", {120, 120, -120}, {1, 1, -1}},
      {"a fine wheel's quarters", {30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},
      {"a touchpad's odd steps", {50, 50, 50, -10, -10}, {0, 0, 1, 0, 0}},
      {"back again: the way back takes from the rest first", {90, -60, -90, -60}, {0, 0, 0, -1}},
      {"a turn past a notch keeps what is over", {200, 40}, {1, 1}},
      {"a fast wheel's several notches in one", {360, -600}, {3, -5}},
      {"a big turn after a rest", {100, 250}, {0, 2}},
      {"down past a notch keeps its own rest", {-170, -70}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // A new wheel for each case, as a rest would carry over.
    core::WheelNotches wheel;
    std::vector<int> notches;
    for (const int delta : c.deltas) notches.push_back(wheel.Turn(delta));
    EXPECT_EQ(notches, c.notches) << c.what;
  }
}

}  // namespace
