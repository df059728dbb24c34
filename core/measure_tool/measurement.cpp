#include "core/measure_tool/measurement.h"

#include <algorithm>
#include <utility>

namespace core {
namespace {

// `size` placed `offset` past `at` along one axis, or before it where that runs past `end`.
int32_t Beside(int32_t at, int32_t size, int32_t begin, int32_t end) {
  if (at + kLabelOffset + size <= end) return at + kLabelOffset;
  const int32_t before = at - kLabelOffset - size;
  return before >= begin ? before : begin;
}

Rect Boxed(int32_t left, int32_t top, Size text) {
  return {left, top, left + text.width + 2 * kLabelPadding, top + text.height + 2 * kLabelPadding};
}

void PaintBox(Canvas& canvas, const Rect& box, std::string_view text) {
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(kLabelBackColor);
  canvas.SetPenColor(kLabelBackColor);
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
  canvas.SetFontColor(kLabelTextColor);
  canvas.TextOut(box.left + kLabelPadding, box.top + kLabelPadding, text);
}

void Fill(Canvas& canvas, const Rect& r) {
  canvas.Rectangle(r.left, r.top, r.right, r.bottom);
}

// The beams of a span from `at`, and a bar across each end.
std::vector<Rect> BeamAreas(const Rect& span, Point at) {
  const int32_t c = kBeamCapReach;
  return {{span.left, at.y, span.right, at.y + 1},
          {at.x, span.top, at.x + 1, span.bottom},
          {span.left, at.y - c, span.left + 1, at.y + c + 1},
          {span.right - 1, at.y - c, span.right, at.y + c + 1},
          {at.x - c, span.top, at.x + c + 1, span.top + 1},
          {at.x - c, span.bottom - 1, at.x + c + 1, span.bottom}};
}

std::vector<Rect> SideAreas(const Rect& r) {
  return {{r.left, r.top, r.right, r.top + 1},
          {r.left, r.bottom - 1, r.right, r.bottom},
          {r.left, r.top, r.left + 1, r.bottom},
          {r.right - 1, r.top, r.right, r.bottom}};
}

std::vector<Rect> LinesOf(const Measurement& m) {
  if (m.area.IsEmpty()) return {};
  return m.kind == MeasureKind::kSpacing ? BeamAreas(m.area, m.at) : SideAreas(m.area);
}

}  // namespace

Rect LabelBoxAt(Point pointer, Size text, const Rect& bounds) {
  const Rect box = Boxed(0, 0, text);
  return Boxed(Beside(pointer.x, box.Width(), bounds.left, bounds.right),
               Beside(pointer.y, box.Height(), bounds.top, bounds.bottom), text);
}

Rect NoteBoxUnder(const Rect& label, Size text, const Rect& bounds) {
  const Rect box = Boxed(0, 0, text);
  // Level with the label's left side, or further left where a note wider than the label would
  // run past the picture's right edge.
  const int32_t left = std::max(bounds.left, std::min(label.left, bounds.right - box.Width()));
  if (label.bottom + box.Height() <= bounds.bottom) return Boxed(left, label.bottom, text);
  return Boxed(left, label.top - box.Height(), text);
}

std::vector<Rect> AreasOf(const Measurement& m) {
  std::vector<Rect> areas = LinesOf(m);
  areas.push_back(m.label);
  return areas;
}

void PaintMeasurement(Canvas& canvas, const Measurement& m, TColor color) {
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(color);
  canvas.SetPenColor(color);
  for (const Rect& line : LinesOf(m)) Fill(canvas, line);
  PaintBox(canvas, m.label, m.text);
}

void PaintNote(Canvas& canvas, const MeasureNote& note) {
  PaintBox(canvas, note.box, note.text);
}

bool KeptMeasurements::Keep(Measurement m) {
  if (items_.size() >= kMax) return false;
  items_.push_back(std::move(m));
  return true;
}

std::string KeptMeasurements::ClipboardText() const {
  std::string text;
  for (const Measurement& m : items_) {
    if (!text.empty()) text += '\n';
    text += m.text;
  }
  return text;
}

}  // namespace core
