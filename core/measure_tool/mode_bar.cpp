/*
 * Lays out one text cell per mode in a centred row, finds the cell under a point and draws the
 * row. Layout has to run before hit testing or painting, because both read the cells it stores. A
 * mode's numeric value is its index into those cells, so the values must stay below the number of
 * modes.
 */
#include "core/measure_tool/mode_bar.h"

#include <algorithm>

#include "core/measure_tool/measurement.h"

namespace core {
namespace {

// Room around each text, and between the bar and the top of the picture.
constexpr int32_t kCellPadding = 6;

}  // namespace

std::string ModeBar::CellText(MeasureMode mode) {
  return std::to_string(static_cast<int>(mode) + 1) + " " + std::string(MeasureModeCaption(mode));
}

void ModeBar::Layout(const Rect& bounds, const std::function<Size(std::string_view)>& textSize) {
  std::array<Size, std::size(kAllMeasureModes)> sizes{};
  int32_t width = 0;
  int32_t height = 0;
  // Two passes, as the first cell can't be placed until the total width is known.
  for (const MeasureMode mode : kAllMeasureModes) {
    const Size s = textSize(CellText(mode));
    sizes[static_cast<size_t>(mode)] = s;
    width += s.width + 2 * kCellPadding;
    height = std::max(height, s.height + 2 * kLabelPadding);
  }
  // For bounds from 0 to 1000 and a width of 300, left is 350; a bar wider than the bounds
  // overhangs both sides.
  int32_t left = bounds.left + (bounds.Width() - width) / 2;
  box_ = {left, bounds.top, left + width, bounds.top + height};
  for (const MeasureMode mode : kAllMeasureModes) {
    const int32_t w = sizes[static_cast<size_t>(mode)].width + 2 * kCellPadding;
    cells_[static_cast<size_t>(mode)] = {left, box_.top, left + w, box_.bottom};
    left += w;
  }
}

std::optional<MeasureMode> ModeBar::ModeAt(Point at) const {
  for (const MeasureMode mode : kAllMeasureModes) {
    if (CellOf(mode).Contains(at)) return mode;
  }
  return std::nullopt;
}

void ModeBar::Paint(Canvas& canvas, MeasureMode chosen) const {
  canvas.SetBrushStyle(BrushStyle::Solid);
  for (const MeasureMode mode : kAllMeasureModes) {
    const Rect cell = CellOf(mode);
    // The chosen one dark on the beams' orange, the others as the labels are written.
    const bool on = mode == chosen;
    const TColor back = on ? kBeamColor : kLabelBackColor;
    canvas.SetBrushColor(back);
    canvas.SetPenColor(back);
    canvas.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
    canvas.SetFontColor(on ? kLabelBackColor : kLabelTextColor);
    // Same text and padding as Layout measured, so it fits its cell.
    canvas.TextOut(cell.left + kCellPadding, cell.top + kLabelPadding, CellText(mode));
  }
}

}  // namespace core
