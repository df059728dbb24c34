#include "core/ruler/ruler_controls.h"

#include <gtest/gtest.h>

#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::Rect;
using testing_support::FakeRulerWindow;

// The labels measure their captions as at 96 pixels per inch (the fake's fixed sizes); the boxes
// scale edge by edge, halves away from zero, and a label that sizes itself keeps its measured
// size at the edge its alignment holds. Boxes: about, exit, minimize, grip, readout.
TEST(LoadRulerControls, PlacesTheControlsAtTheirDesignBoxesScaled) {
  const Rect asDesigned[] = {
      {8, 1, 55, 19}, {569, 1, 592, 19}, {510, 1, 563, 19}, {597, 0, 601, 59}, {276, 1, 345, 19}};
  const Rect atOneAndAHalf[] = {
      {12, 2, 59, 20}, {865, 2, 888, 20}, {792, 2, 845, 20}, {896, 0, 902, 89}, {414, 2, 518, 29}};
  for (const auto& [ratio, boxes] :
       {std::pair{core::Ratio{1, 1}, asDesigned}, std::pair{core::Ratio{3, 2}, atOneAndAHalf}}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio.num << "/" << ratio.den);
    FakeRulerWindow w;
    core::LoadRulerControls(w.controls(), ratio);
    const core::RulerControls c = w.controls();
    const core::Control* controls[] = {&c.about, &c.exit, &c.minimize, &c.grip, &c.readout};
    for (size_t i = 0; i < std::size(controls); ++i) {
      EXPECT_EQ(controls[i]->BoundsRect(), boxes[i]) << "control " << i;
    }
    EXPECT_EQ(w.lblAbout.Caption(), "Spanlet");
    EXPECT_EQ(w.lblMeasure.Alignment(), core::TAlignment::taCenter);
    EXPECT_EQ(w.ResizeShape.Cursor(), core::TCursor::crSizeNS);
  }
}

}  // namespace
