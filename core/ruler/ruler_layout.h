#pragma once
// Sizing the ruler for its orientation and placing the controls that depend on it.

#include <string>

#include "core/ruler/control.h"
#include "core/ruler/ruler_controls.h"
#include "core/ruler/ruler_direction.h"

namespace core {

constexpr int32_t kHorizontalThickness = 60;
constexpr int32_t kVerticalThickness = 110;
constexpr int32_t kGripThickness = 4;
constexpr int32_t kLabelMargin = 8;
// Along a horizontal ruler the grip reaches down to where the scale's numbers begin; along a
// vertical one it stops this far from the right edge, clear of the numbers and ticks.
constexpr int32_t kVerticalGripClearance = 42;

// What the layout needs of the ruler window: setting a size resizes it at once (the top-left
// corner stays), moves the controls by their anchors and runs the resize handler; reading gives
// the size the window really has.
class LayoutWindow {
 public:
  virtual ~LayoutWindow() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t width) = 0;
  virtual void SetHeight(int32_t height) = 0;
};

// Sizes the window for `direction` from the remembered length and places the controls, in the
// fixed order the anchors expect (window size first, then every control explicitly). Painting
// the new face is left to the caller.
void LayOutRuler(LayoutWindow& window, const RulerControls& controls, TRulerDirection direction,
                 int32_t rulerWidth, int32_t rulerHeight);

// The readout shows `text`: on a vertical ruler broken into lines that keep left of
// `numbersLeft` (where the numbers start, in client coordinates). Its box grows to hold the text
// and shrinks back to no less than `box` (as laid out), about its middle, so that what a longer
// text covers is repainted when it changes.
void ShowReadout(Control& readout, std::string text, TRulerDirection direction, Size box,
                 int32_t numbersLeft);

// The length readout: the live length as a bare number.
std::string LengthReadout(TRulerDirection direction, int32_t width, int32_t height);

// The state a flip changes: the orientation and the remembered length of each orientation.
struct Orientation {
  TRulerDirection direction = rdHorizontal;
  int32_t rulerWidth = 0;
  int32_t rulerHeight = 0;
};

// Takes the live length into the remembered length of the orientation being left (only for 0
// and 1) and turns to the other orientation (any byte other than 1 becomes vertical).
void Flip(Orientation& o, int32_t liveWidth, int32_t liveHeight);

// Takes the live length into the remembered length of the current orientation, as a close does
// before saving. A direction byte other than 0 and 1 stores nothing.
void TakeLiveLength(Orientation& o, int32_t liveWidth, int32_t liveHeight);

}  // namespace core
