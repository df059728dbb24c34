#pragma once
// The bar at the top of the measure tool's picture that shows its four modes, each with its
// key ("1 Spacing" ... "4 Angle"), the one chosen marked; a click on one chooses it.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/measure_tool/measure_mode.h"

namespace core {

class ModeBar {
 public:
  // Lays the bar out at the middle of the top of `bounds`, its texts measured by `textSize`.
  void Layout(const Rect& bounds, const std::function<Size(std::string_view)>& textSize);

  // The whole bar, and one mode's place in it.
  Rect Box() const { return box_; }
  Rect CellOf(MeasureMode mode) const { return cells_[static_cast<size_t>(mode)]; }
  // The mode whose place holds `at`; nothing outside the bar.
  std::optional<MeasureMode> ModeAt(Point at) const;

  void Paint(Canvas& canvas, MeasureMode chosen) const;

  // "1 Spacing": the key, then the mode's name.
  static std::string CellText(MeasureMode mode);

 private:
  Rect box_;
  std::array<Rect, std::size(kAllMeasureModes)> cells_{};
};

}  // namespace core
