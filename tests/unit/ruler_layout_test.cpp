/*
 * Checks where a ruler's controls stand after a layout, how they follow a later size change and
 * which length a flip remembers, all without a real window. Form joins the controls to a
 * FakeWindow; its LayOut passes the wanted lengths to core::LayOutRuler, and when that sizes the
 * window, Resize moves the controls by their anchors and rewrites the readout. Form's direction is
 * shared, as the window reads it through a pointer, so a test has to set it before calling LayOut.
 * The Flip tests work on core::Orientation alone, except the last, which feeds its result back
 * into a Form.
 */
#include "core/ruler/ruler_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control whose caption measures like the labels on the form: 23 x 18 for "Exit", 53 x 18
// for "Minimize".
class FakeLabel : public core::Control {
 public:
  FakeLabel(int w, int h) : w_(w), h_(h) {}

 protected:
  // The text is ignored, so the expected positions depend neither on the caption nor on the fonts
  // of the machine that runs the test.
  core::Size MeasureText(std::string_view) const override { return {w_, h_}; }

 private:
  int w_, h_;
};

// A window that behaves as the platform's: a size change moves the controls by their anchors
// and then runs the resize handler, which updates the readout.
class FakeWindow : public core::LayoutWindow {
 public:
  // Keeps pointers only, so the controls and the direction must outlive the window. The readout
  // has to be the last control in the list, because Resize writes the new caption to
  // controls_.back().
  FakeWindow(std::vector<core::Control*> controls, core::TRulerDirection* dir)
      : controls_(std::move(controls)), dir_(dir) {
    for (auto* c : controls_) c->AttachToClient(size_);
  }
  int32_t Width() const override { return size_.width; }
  int32_t Height() const override { return size_.height; }
  void SetWidth(int32_t w) override { Resize({w, size_.height}); }
  void SetHeight(int32_t h) override { Resize({size_.width, h}); }
  int resizes = 0;
  std::string readout;

 private:
  void Resize(core::Size s) {
    // Setting the size the window already has, such as a height of 60 at the start, moves no
    // control and does not count as a resize.
    if (s == size_) return;
    size_ = s;
    for (auto* c : controls_) c->ClientResized(size_);
    ++resizes;
    // The direction is read at the moment of the resize and decides which of the two sides is
    // shown, so a direction changed afterwards leaves the old number standing.
    readout = core::LengthReadout(*dir_, size_.width, size_.height);
    controls_.back()->SetCaption(readout);
  }
  core::Size size_{600, 60};
  std::vector<core::Control*> controls_;
  core::TRulerDirection* dir_;
};

// The form as loaded: controls where the resource puts them, before any layout.
struct Form {
  core::Control lblAbout;  // the layout leaves it where it was loaded
  FakeLabel lblExit{23, 18};
  FakeLabel lblMinimize{53, 18};
  core::Control ResizeShape;
  core::Control lblMeasure;
  core::TRulerDirection direction = core::rdHorizontal;
  // Members are built in the order they are declared, and the window's constructor already calls
  // AttachToClient on these four controls, so they must stand above it. lblAbout is not in the
  // list and no resize moves it.
  FakeWindow window{{&lblExit, &lblMinimize, &ResizeShape, &lblMeasure}, &direction};
  core::RulerControls controls{lblAbout, lblExit, lblMinimize, ResizeShape, lblMeasure};

  // The places belong to a window 600 wide: lblExit ends at 569 + 23 = 592, which is 8 short of
  // the right edge.
  Form() {
    lblExit.SetBounds(569, 1, 23, 18);
    lblExit.SetAlignment(core::TAlignment::taRightJustify);
    lblExit.SetAnchors(core::akTop | core::akRight);
    lblExit.SetCaption("Exit");
    lblExit.SetAutoSize(true);
    lblMinimize.SetBounds(510, 1, 53, 18);
    lblMinimize.SetAlignment(core::TAlignment::taRightJustify);
    lblMinimize.SetAnchors(core::akTop | core::akRight);
    lblMinimize.SetCaption("Minimize");
    lblMinimize.SetAutoSize(true);
    ResizeShape.SetBounds(597, 0, 4, 59);
    ResizeShape.SetAnchors(core::akTop | core::akRight);
    ResizeShape.SetCursor(core::TCursor::crSizeNS);
    lblMeasure.SetBounds(276, 1, 69, 18);
    lblMeasure.SetAlignment(core::TAlignment::taCenter);
    lblMeasure.SetAnchors(core::akTop | core::akRight);
    lblMeasure.SetCaption("100 px");
  }
  void LayOut(int32_t rulerWidth, int32_t rulerHeight) {
    core::LayOutRuler(window, controls, direction, rulerWidth, rulerHeight);
  }
};

using core::Rect;
// Takes a width and a height, while Rect holds the right and bottom edges: At(469, 1, 23, 18) is
// {469, 1, 492, 19}.
Rect At(int l, int t, int w, int h) {
  return {l, t, l + w, t + h};
}

TEST(RulerLayout, BothOrientationsWithTheDefaultLengths) {
  struct Case {
    const char* name;
    core::TRulerDirection direction;
    int width, height;
    Rect exit, minimize, grip, measure;
    core::TCursor gripCursor;
    const char* readout;
    core::TAlignment readoutAlignment;
    core::TAnchors farAnchors, readoutAnchors;
  };
  // Places count back from the far end with gaps of 8. At 500 wide lblExit starts at 500 - 8 - 23
  // = 469, lblMinimize at 469 - 8 - 53 = 408 and the grip at 500 - 4 = 496; the readout is centred
  // at (500 - 69) / 2 = 215. The vertical ruler does the same with the heights: 305 - 8 - 18 =
  // 279, then 253.
  const Case cases[] = {
      {"horizontal 500", core::rdHorizontal, 500, 60, At(469, 1, 23, 18), At(408, 1, 53, 18),
       At(496, 0, 4, 27), At(215, 1, 69, 18), core::TCursor::crSizeWE, "500",
       core::TAlignment::taCenter, core::akTop | core::akRight, core::akTop},
      {"vertical 305", core::rdVertical, 110, 305, At(8, 279, 23, 18), At(8, 253, 53, 18),
       At(0, 301, 68, 4), At(8, 143, 69, 18), core::TCursor::crSizeNS, "305",
       core::TAlignment::taLeftJustify, core::akLeft | core::akBottom, core::akLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form f;
    f.direction = c.direction;
    // Both lengths are passed whatever the direction, which picks one of them: 500 as the width or
    // 305 as the height.
    f.LayOut(500, 305);
    EXPECT_EQ(f.window.Width(), c.width);
    EXPECT_EQ(f.window.Height(), c.height);
    EXPECT_EQ(f.lblExit.BoundsRect(), c.exit);
    EXPECT_EQ(f.lblMinimize.BoundsRect(), c.minimize);
    EXPECT_EQ(f.ResizeShape.BoundsRect(), c.grip);
    EXPECT_EQ(f.ResizeShape.Cursor(), c.gripCursor);
    EXPECT_EQ(f.lblMeasure.BoundsRect(), c.measure);
    EXPECT_EQ(f.lblMeasure.Caption(), c.readout);
    EXPECT_EQ(f.lblMeasure.Alignment(), c.readoutAlignment);
    EXPECT_EQ(f.lblExit.Anchors(), c.farAnchors);
    EXPECT_EQ(f.lblMinimize.Anchors(), c.farAnchors);
    EXPECT_EQ(f.ResizeShape.Anchors(), c.farAnchors);
    EXPECT_EQ(f.lblMeasure.Anchors(), c.readoutAnchors);
  }
}

TEST(RulerLayout, AnyDirectionOtherThanHorizontalLaysOutVertically) {
  for (core::TRulerDirection dir : {2, 255}) {
    Form f;
    f.direction = dir;
    f.LayOut(500, 305);
    EXPECT_EQ(f.window.Width(), 110) << int(dir);
    EXPECT_EQ(f.lblMeasure.BoundsRect(), At(8, 143, 69, 18));
    EXPECT_EQ(f.lblMeasure.Caption(), "305");
  }
}

TEST(RulerLayout, SmallLengthsPutControlsPartlyOffTheWindow) {
  struct Case {
    core::TRulerDirection dir;
    int length;
    int exitPos, minimizePos, measurePos, gripPos;  // along the ruler
  };
  // Nothing is clamped at zero. At 60 lblExit stands at 60 - 8 - 23 = 29 and lblMinimize at 29 - 8
  // - 53 = -32. At 68 the readout's (68 - 69) / 2 is 0, not -1, as integer division drops the
  // fraction.
  const Case cases[] = {
      {core::rdHorizontal, 60, 29, -32, -4, 56},  // (60 - 69) halves toward zero to -4
      {core::rdHorizontal, 68, 37, -24, 0, 64},
      {core::rdHorizontal, 67, 36, -25, -1, 63},
      {core::rdVertical, 40, 14, -12, 11, 36},
  };
  for (const auto& c : cases) {
    Form f;
    f.direction = c.dir;
    f.LayOut(c.length, c.length);
    const bool h = c.dir == core::rdHorizontal;
    EXPECT_EQ(h ? f.lblExit.Left() : f.lblExit.Top(), c.exitPos) << c.length;
    EXPECT_EQ(h ? f.lblMinimize.Left() : f.lblMinimize.Top(), c.minimizePos) << c.length;
    EXPECT_EQ(h ? f.lblMeasure.Left() : f.lblMeasure.Top(), c.measurePos) << c.length;
    EXPECT_EQ(h ? f.ResizeShape.Left() : f.ResizeShape.Top(), c.gripPos) << c.length;
  }
}

TEST(RulerLayout, AnchorsKeepTheFarControlsAtTheEndAndTheReadoutCentred) {
  Form f;
  f.LayOut(500, 305);
  // The window is resized without a new layout, so only the anchors that LayOut set are at work.
  // The far controls gain the whole 10 pixels, as from 469 to 479.
  f.window.SetWidth(510);  // Shift+Ctrl+Right
  EXPECT_EQ(f.lblExit.Left(), 479);
  EXPECT_EQ(f.lblMinimize.Left(), 418);
  EXPECT_EQ(f.ResizeShape.Left(), 506);
  // Centre 215 + 34 = 249 of 500 becomes 249 * 510 / 500 = 253.98 -> 254, less 34.
  EXPECT_EQ(f.lblMeasure.Left(), 220);
  EXPECT_EQ(f.window.readout, "510");
}

TEST(RulerLayout, CentredAnchorRoundsHalvesAwayFromZero) {
  struct Case {
    int refPos, size, refExtent, extent, expected;
  };
  const Case cases[] = {
      {215, 69, 500, 510, 220},
      {1, 2, 4, 5, 2},       // (1 + 1) * 5 / 4 = 2.5 -> 3, less 1
      {-4, 69, 60, 61, -3},  // (-4 + 34) * 61 / 60 = 30.5 -> 31, less 34
      {10, 9, 0, 50, 10},    // no reference extent: stays put
  };
  for (const auto& c : cases) {
    int size = c.size;
    // With both flags false it is the control's centre that is scaled with the extent, not one of
    // its edges.
    EXPECT_EQ(core::AnchoredPosition(false, false, c.refPos, size, size, c.refExtent, c.extent),
              c.expected)
        << c.refPos << " " << c.extent;
  }
  int size = 10;
  // A negative centre rounds its exact half away from zero too: (-6 + 5) * 3 / 2 = -1.5 -> -2.
  EXPECT_EQ(core::AnchoredPosition(false, false, -6, size, 10, 2, 3), -7);
}

TEST(Flip, RemembersTheLengthOfTheOrientationItLeaves) {
  // Flip is given the live width and height and keeps only the one along the direction it leaves:
  // 510 is stored here, while 60 is just the thickness.
  core::Orientation o{core::rdHorizontal, 500, 305};
  core::Flip(o, 510, 60);  // lengthened by 10, then flipped
  EXPECT_EQ(o.direction, core::rdVertical);
  EXPECT_EQ(o.rulerWidth, 510);
  core::Flip(o, 110, 400);
  EXPECT_EQ(o.direction, core::rdHorizontal);
  EXPECT_EQ(o.rulerHeight, 400);
  EXPECT_EQ(o.rulerWidth, 510);
}

TEST(Flip, AnOddDirectionByteStoresNothingAndBecomesVertical) {
  core::Orientation o{255, 500, 305};
  core::Flip(o, 110, 777);
  EXPECT_EQ(o.direction, core::rdVertical);
  EXPECT_EQ(o.rulerWidth, 500);
  EXPECT_EQ(o.rulerHeight, 305);  // the height reached since start-up is dropped
  // The direction is vertical by now, so the live height is stored where the odd byte stored
  // nothing.
  core::TakeLiveLength(o, 110, 400);
  EXPECT_EQ(o.rulerHeight, 400);
}

TEST(Flip, TwiceRestoresLengthAndLayout) {
  Form f;
  f.LayOut(500, 305);
  const Rect exit = f.lblExit.BoundsRect(), measure = f.lblMeasure.BoundsRect();
  core::Orientation o{core::rdHorizontal, 500, 305};
  for (int i = 0; i < 2; ++i) {
    core::Flip(o, f.window.Width(), f.window.Height());
    // The form needs the new direction before LayOut, since both the layout and the readout go by
    // it. The first round gives 110 x 305, the second 500 x 60 again.
    f.direction = o.direction;
    f.LayOut(o.rulerWidth, o.rulerHeight);
  }
  EXPECT_EQ(f.window.Width(), 500);
  EXPECT_EQ(f.window.Height(), 60);
  EXPECT_EQ(f.lblExit.BoundsRect(), exit);
  EXPECT_EQ(f.lblMeasure.BoundsRect(), measure);
  EXPECT_EQ(f.lblMeasure.Caption(), "500");
}

}  // namespace
