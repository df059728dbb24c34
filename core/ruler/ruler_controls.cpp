/*
 * Gives the ruler's labels and grip their properties from the design tables and places them at a
 * scale. Loading ends by placing, and placing can be repeated alone when the scale changes.
 */
#include "core/ruler/ruler_controls.h"

#include "core/ruler/ruler_resource.h"

namespace core {
namespace {

void PlaceScaled(Control& c, const Rect& design, Ratio ratio) {
  const Rect r = ScaleEdges(design, ratio);
  if (!c.AutoSize()) {
    c.SetBounds(r.left, r.top, r.Width(), r.Height());
    return;
  }
  // A right-justified label is held by its scaled right edge: with that edge at 300 and a measured
  // width of 40 it starts at 260. Other alignments hold the left edge.
  const bool right = c.Alignment() == TAlignment::taRightJustify;
  c.SetBounds(right ? r.right - c.Width() : r.left, r.top, c.Width(), c.Height());
}

}  // namespace

Control& RulerControls::Label(RulerLabel name) const {
  switch (name) {
    case RulerLabel::kAbout:
      return about;
    case RulerLabel::kExit:
      return exit;
    case RulerLabel::kMinimize:
      return minimize;
    case RulerLabel::kReadout:
      break;
  }
  // Reached for `kReadout` and for any value outside the enum.
  return readout;
}

void LoadRulerControls(const RulerControls& controls, Ratio ratio) {
  for (const LabelResource& r : kRulerLabels) {
    Control& c = controls.Label(r.label);
    c.SetAlignment(r.alignment);
    c.SetAnchors(r.anchors);
    c.SetCaption(r.caption);
    c.SetAutoSize(r.autoSize);
  }
  controls.grip.SetAnchors(kGripAnchors);
  controls.grip.SetCursor(kGripCursor);
  // Comes last, because placing reads the alignment, the automatic sizing and the size set above.
  PlaceRulerControls(controls, ratio);
}

void PlaceRulerControls(const RulerControls& controls, Ratio ratio) {
  for (const LabelResource& r : kRulerLabels) PlaceScaled(controls.Label(r.label), r.design, ratio);
  PlaceScaled(controls.grip, kDesignGrip, ratio);
}

}  // namespace core
