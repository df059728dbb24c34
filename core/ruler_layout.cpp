/*
 * Sizes the ruler window for its direction and places the labels and grip inside it, and keeps the
 * remembered lengths in step with the live window. A layout sets the window's size first, then
 * works out positions from the size it reads back. Flipping changes only the stored orientation,
 * so the caller has to lay the ruler out again afterwards.
 */
#include "core/ruler_layout.h"

#include "core/scale.h"

namespace core {
namespace {

void LayOutHorizontal(LayoutWindow& window, const RulerControls& c, int32_t rulerWidth) {
  window.SetHeight(kHorizontalThickness);
  window.SetWidth(rulerWidth);
  // Read back rather than reuse `rulerWidth`, since the window system may grant another size.
  const int32_t w = window.Width();
  const int32_t h = window.Height();

  c.lblExit.SetTop(1);
  c.lblExit.SetLeft(w - c.lblExit.Width() - kLabelMargin);
  c.lblExit.SetAnchors(akTop | akRight);
  c.lblMinimize.SetTop(1);
  // Measured from the Exit label's new left edge, so Exit must be placed first.
  c.lblMinimize.SetLeft(c.lblExit.Left() - c.lblMinimize.Width() - kLabelMargin);
  c.lblMinimize.SetAnchors(akTop | akRight);

  c.ResizeShape.SetWidth(kGripThickness);
  c.ResizeShape.SetAnchors(akTop | akRight);
  c.ResizeShape.SetCursor(TCursor::crSizeWE);
  c.ResizeShape.SetLeft(w - c.ResizeShape.Width());
  c.ResizeShape.SetTop(0);
  // Stops where the number cells start, 33 pixels above the bottom edge, so the grip stays clear
  // of them.
  c.ResizeShape.SetHeight(h - kNumberOffsetHorizontal);

  c.lblMeasure.SetCaption(std::to_string(w));
  c.lblMeasure.SetAlignment(TAlignment::taCenter);
  c.lblMeasure.SetTop(1);
  c.lblMeasure.SetLeft((w - c.lblMeasure.Width()) / 2);
  c.lblMeasure.SetAnchors(akTop);
}

void LayOutVertical(LayoutWindow& window, const RulerControls& c, int32_t rulerHeight) {
  window.SetHeight(rulerHeight);
  window.SetWidth(kVerticalThickness);
  const int32_t w = window.Width();
  const int32_t h = window.Height();

  c.lblExit.SetLeft(kLabelMargin);
  c.lblExit.SetTop(h - c.lblExit.Height() - kLabelMargin);
  c.lblExit.SetAnchors(akLeft | akBottom);
  c.lblMinimize.SetLeft(kLabelMargin);
  c.lblMinimize.SetTop(c.lblExit.Top() - c.lblMinimize.Height() - kLabelMargin);
  c.lblMinimize.SetAnchors(akLeft | akBottom);

  c.ResizeShape.SetHeight(kGripThickness);
  c.ResizeShape.SetAnchors(akLeft | akBottom);
  c.ResizeShape.SetCursor(TCursor::crSizeNS);
  c.ResizeShape.SetLeft(0);
  c.ResizeShape.SetTop(h - c.ResizeShape.Height());
  c.ResizeShape.SetWidth(w - kVerticalGripClearance);

  c.lblMeasure.SetCaption(std::to_string(h));
  c.lblMeasure.SetAlignment(TAlignment::taLeftJustify);
  c.lblMeasure.SetLeft(kLabelMargin);
  c.lblMeasure.SetTop((h - c.lblMeasure.Height()) / 2);
  c.lblMeasure.SetAnchors(akLeft);
}

}  // namespace

void LayOutRuler(LayoutWindow& window, const RulerControls& controls, TRulerDirection direction,
                 int32_t rulerWidth, int32_t rulerHeight) {
  // Any direction value other than horizontal is laid out vertically, and only the length along
  // the ruler is used.
  if (direction == rdHorizontal) {
    LayOutHorizontal(window, controls, rulerWidth);
  } else {
    LayOutVertical(window, controls, rulerHeight);
  }
}

std::string LengthReadout(TRulerDirection direction, int32_t width, int32_t height) {
  return std::to_string(direction == rdHorizontal ? width : height);
}

void TakeLiveLength(Orientation& o, int32_t liveWidth, int32_t liveHeight) {
  // The other direction's length stays as remembered, because the live window shows only its
  // thickness there.
  if (o.direction == rdHorizontal) o.rulerWidth = liveWidth;
  if (o.direction == rdVertical) o.rulerHeight = liveHeight;
}

void Flip(Orientation& o, int32_t liveWidth, int32_t liveHeight) {
  // Must run before the direction changes: a horizontal ruler 800 wide stores 800 as `rulerWidth`,
  // ready for the flip back.
  TakeLiveLength(o, liveWidth, liveHeight);
  o.direction = o.direction == rdVertical ? rdHorizontal : rdVertical;
}

}  // namespace core
