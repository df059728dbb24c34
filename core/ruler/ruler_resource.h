#pragma once
// The ruler window as it is loaded, before the model lays it out: its client size and where
// its controls start, for a screen of 96 pixels per inch. Every front-end builds its window
// from these; fonts are the front-end's own.

#include <cstdint>

#include "core/base/color.h"
#include "core/base/geometry.h"
#include "core/ruler/control.h"
#include "core/ruler/ruler_controls.h"

namespace core {

// The window's client size as loaded. The default place in the work area is worked out from
// this size; the layout then gives the ruler its real one.
constexpr Size kDesignClient{600, 60};

struct LabelResource {
  RulerLabel label;
  Rect design;
  TAlignment alignment;
  TAnchors anchors;
  bool autoSize;  // sizes itself to its caption
  const char* caption;
  TColor color;  // the fill shown where the platform draws labels opaque
};

// In drawing order: later ones lie above earlier ones.
inline constexpr LabelResource kRulerLabels[] = {
    {RulerLabel::kAbout,
     {8, 1, 55, 19},
     TAlignment::taLeftJustify,
     akLeft | akTop,
     true,
     "Spanlet",
     0x00F4F4F4},
    {RulerLabel::kExit,
     {569, 1, 592, 19},
     TAlignment::taRightJustify,
     akTop | akRight,
     true,
     "Exit",
     clWhite},
    {RulerLabel::kMinimize,
     {510, 1, 563, 19},
     TAlignment::taRightJustify,
     akTop | akRight,
     true,
     "Minimize",
     clWhite},
    {RulerLabel::kReadout,
     {276, 1, 345, 19},
     TAlignment::taCenter,
     akTop | akRight,
     false,
     "100 px",
     clWhite},
};

// The grip, a silver bar; it lies between the "Minimize" label and the readout in the drawing
// order.
constexpr Rect kDesignGrip{597, 0, 601, 59};
constexpr TAnchors kGripAnchors = akTop | akRight;
constexpr TCursor kGripCursor = TCursor::crSizeNS;
constexpr TColor kGripColor = clSilver;

}  // namespace core
