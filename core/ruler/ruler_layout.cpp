/*
 * Sizes the ruler window for its orientation, arranges its labels and grip, and keeps the readout
 * and the remembered lengths in step. The window is resized before any control is placed, since
 * resizing moves controls by their anchors. A flip stores the live length and turns the direction;
 * laying out again is a separate call.
 */
#include "core/ruler/ruler_layout.h"

#include <algorithm>
#include <string_view>

#include "core/ruler/scale.h"
#include "core/text/wrap.h"

namespace core {
namespace {

void LayOutHorizontal(LayoutWindow& window, const RulerControls& c, int32_t rulerWidth) {
  window.SetHeight(kHorizontalThickness);
  window.SetWidth(rulerWidth);
  // Read back rather than assumed, as the window may not have taken the size asked for.
  const int32_t w = window.Width();
  const int32_t h = window.Height();

  c.exit.SetTop(1);
  c.exit.SetLeft(w - c.exit.Width() - kLabelMargin);
  c.exit.SetAnchors(akTop | akRight);
  c.minimize.SetTop(1);
  // Placed from Exit's new left edge, so Exit must go first. With w = 600 and widths of 20 and 45,
  // Exit starts at 572 and Minimize at 519.
  c.minimize.SetLeft(c.exit.Left() - c.minimize.Width() - kLabelMargin);
  c.minimize.SetAnchors(akTop | akRight);

  c.grip.SetWidth(kGripThickness);
  c.grip.SetAnchors(akTop | akRight);
  c.grip.SetCursor(TCursor::crSizeWE);
  c.grip.SetLeft(w - c.grip.Width());
  c.grip.SetTop(0);
  c.grip.SetHeight(h - kNumberOffsetHorizontal);

  c.readout.SetCaption(std::to_string(w));
  c.readout.SetAlignment(TAlignment::taCenter);
  c.readout.SetTop(1);
  c.readout.SetLeft((w - c.readout.Width()) / 2);
  c.readout.SetAnchors(akTop);
}

void LayOutVertical(LayoutWindow& window, const RulerControls& c, int32_t rulerHeight) {
  window.SetHeight(rulerHeight);
  window.SetWidth(kVerticalThickness);
  const int32_t w = window.Width();
  const int32_t h = window.Height();

  c.exit.SetLeft(kLabelMargin);
  c.exit.SetTop(h - c.exit.Height() - kLabelMargin);
  c.exit.SetAnchors(akLeft | akBottom);
  c.minimize.SetLeft(kLabelMargin);
  // Stacks upward from Exit's new top, so Exit must be placed first here too.
  c.minimize.SetTop(c.exit.Top() - c.minimize.Height() - kLabelMargin);
  c.minimize.SetAnchors(akLeft | akBottom);

  c.grip.SetHeight(kGripThickness);
  c.grip.SetAnchors(akLeft | akBottom);
  c.grip.SetCursor(TCursor::crSizeNS);
  c.grip.SetLeft(0);
  c.grip.SetTop(h - c.grip.Height());
  c.grip.SetWidth(w - kVerticalGripClearance);

  c.readout.SetCaption(std::to_string(h));
  c.readout.SetAlignment(TAlignment::taLeftJustify);
  c.readout.SetLeft(kLabelMargin);
  c.readout.SetTop((h - c.readout.Height()) / 2);
  c.readout.SetAnchors(akLeft);
}

}  // namespace

void LayOutRuler(LayoutWindow& window, const RulerControls& controls, TRulerDirection direction,
                 int32_t rulerWidth, int32_t rulerHeight) {
  if (LiesHorizontally(direction)) {
    LayOutHorizontal(window, controls, rulerWidth);
  } else {
    LayOutVertical(window, controls, rulerHeight);
  }
}

void ShowReadout(Control& readout, std::string text, TRulerDirection direction, Size box,
                 int32_t numbersLeft) {
  if (!LiesHorizontally(direction)) {
    // The room for a line is what lies between the readout's left and the numbers, less a margin:
    // 70 - 8 - 8 = 54 pixels.
    text = WrapToWidth(text, numbersLeft - readout.Left() - kLabelMargin,
                       [&](std::string_view t) { return readout.MeasureText(t).width; });
  }
  readout.SetCaption(std::move(text));
  if (box.width == 0) return;  // not laid out yet
  // Measures the caption, since `text` has been moved from.
  const Size needs = readout.MeasureText(readout.Caption());
  const int32_t width = std::max(box.width, needs.width);
  const int32_t height = std::max(box.height, needs.height);
  // Twice the middle, in whole pixels.
  const int32_t across = 2 * readout.Left() + readout.Width();
  const int32_t down = 2 * readout.Top() + readout.Height();
  if (LiesHorizontally(direction)) {
    // Grows evenly about the middle: a box at 270 of width 60 gives `across` = 600, so a width of
    // 100 starts at 250 and the middle stays at 300.
    readout.SetBounds((across - width) / 2, readout.Top(), width, height);
  } else {
    readout.SetBounds(readout.Left(), (down - height) / 2, width, height);
  }
}

std::string LengthReadout(TRulerDirection direction, int32_t width, int32_t height) {
  return std::to_string(AlongRuler(direction, width, height));
}

// Only the current orientation's length changes: a vertical ruler of 110 by 500 stores 500 in
// `rulerHeight` and leaves `rulerWidth`.
void TakeLiveLength(Orientation& o, int32_t liveWidth, int32_t liveHeight) {
  if (!IsNamedDirection(o.direction)) return;
  (LiesHorizontally(o.direction) ? o.rulerWidth : o.rulerHeight) =
      AlongRuler(o.direction, liveWidth, liveHeight);
}

void Flip(Orientation& o, int32_t liveWidth, int32_t liveHeight) {
  // Must run before the turn, or the live length would be taken for the wrong orientation.
  TakeLiveLength(o, liveWidth, liveHeight);
  o.direction = Turned(o.direction);
}

}  // namespace core
