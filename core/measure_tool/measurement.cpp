#include "core/measure_tool/measurement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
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

void PaintBox(Canvas& canvas, const Rect& box, std::string_view text,
              std::string_view detail = {}) {
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(kLabelBackColor);
  canvas.SetPenColor(kLabelBackColor);
  canvas.Rectangle(box.left, box.top, box.right, box.bottom);
  canvas.SetFontColor(kLabelTextColor);
  canvas.TextOut(box.left + kLabelPadding, box.top + kLabelPadding, text);
  if (detail.empty()) return;
  const int32_t below = box.top + kLabelPadding + canvas.TextHeight(text);
  canvas.SetSmallText(true);
  canvas.TextOut(box.left + kLabelPadding, below, detail);
  canvas.SetSmallText(false);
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

Rect MarkAround(Point p) {
  return {p.x - kPointMarkReach, p.y - kPointMarkReach, p.x + kPointMarkReach + 1,
          p.y + kPointMarkReach + 1};
}

// The boxes of the arc's straight pieces, grown by a pixel.
void AddArcAreas(const Measurement& m, std::vector<Rect>& areas) {
  const std::vector<Point>& arc = m.arc;
  for (size_t i = 1; i < arc.size(); ++i) {
    const Point a = arc[i - 1], b = arc[i];
    areas.push_back({std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2,
                     std::max(a.y, b.y) + 2});
  }
}

// A line's or a protractor's: each stretch of its lines, the marks at its points, the arc.
std::vector<Rect> FigureAreas(const Measurement& m) {
  std::vector<Rect> areas;
  for (int32_t i = 1; i < m.count; ++i) AddLineAreas(m.points[0], m.points[i], 1, areas);
  for (int32_t i = 0; i < m.count; ++i) areas.push_back(MarkAround(m.points[i]));
  AddArcAreas(m, areas);
  return areas;
}

// Where areas[first, middle) and areas[middle, end) are as many pieces of something before and
// after a small move, each piece with the one it became in one box.
void MergePairs(std::vector<Rect>& areas, size_t first, size_t middle) {
  if (middle - first != areas.size() - middle) return;
  for (size_t k = 0; k < middle - first; ++k) {
    areas[first + k] = Union(areas[first + k], areas[middle + k]);
  }
  areas.resize(middle);
}

bool IsFigure(const Measurement& m) {
  return m.kind == MeasureKind::kLine || m.kind == MeasureKind::kAngle;
}

// The whole number nearest to `v` (halves away from zero), without a call into the maths
// library: a line's stretches are worked out at every move of the pointer.
int32_t Nearest(double v) {
  return static_cast<int32_t>(v + (v >= 0 ? 0.5 : -0.5));
}

std::vector<Rect> LinesOf(const Measurement& m) {
  if (m.kind == MeasureKind::kLine || m.kind == MeasureKind::kAngle) return FigureAreas(m);
  if (m.area.IsEmpty()) return {};
  return m.kind == MeasureKind::kSpacing ? BeamAreas(m.area, m.at) : SideAreas(m.area);
}

void DrawLine(Canvas& canvas, Point a, Point b) {
  canvas.MoveTo(a.x, a.y);
  canvas.LineTo(b.x, b.y);
  Fill(canvas, {b.x, b.y, b.x + 1, b.y + 1});  // the end pixel, which LineTo leaves out
}

void PaintFigure(Canvas& canvas, const Measurement& m) {
  for (int32_t i = 1; i < m.count; ++i) DrawLine(canvas, m.points[0], m.points[i]);
  for (size_t i = 1; i < m.arc.size(); ++i) DrawLine(canvas, m.arc[i - 1], m.arc[i]);
  canvas.SetBrushStyle(BrushStyle::Clear);
  for (int32_t i = 0; i < m.count; ++i) {
    const Rect mark = MarkAround(m.points[i]);
    canvas.Rectangle(mark.left, mark.top, mark.right, mark.bottom);
  }
  canvas.SetBrushStyle(BrushStyle::Solid);
}

struct Direction {
  double x = 0;
  double y = 0;
};

Direction UnitFrom(Point from, Point to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return {};
  return {dx / length, dy / length};
}

double Distance(Point a, Point b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// The arc's radius at most, and where it leaves the arc out as too small to read.
constexpr int32_t kArcRadius = 40;
constexpr int32_t kArcSmallest = 4;
// The arc is drawn in straight pieces about this long.
constexpr double kArcPiece = 8;
// Room between the arc and the label's middle.
constexpr int32_t kArcLabelRoom = 14;

}  // namespace

Rect LabelBoxAt(Point pointer, Size text, const Rect& bounds) {
  const Rect box = Boxed(0, 0, text);
  return Boxed(Beside(pointer.x, box.Width(), bounds.left, bounds.right),
               Beside(pointer.y, box.Height(), bounds.top, bounds.bottom), text);
}

std::string ClipboardTextOf(const Measurement& m) {
  if (m.detail.empty()) return m.text;
  return m.text + " (" + m.detail + ")";
}

std::vector<Rect> LineAreas(Point a, Point b, int32_t reach) {
  std::vector<Rect> areas;
  AddLineAreas(a, b, reach, areas);
  return areas;
}

void AddLineAreas(Point a, Point b, int32_t reach, std::vector<Rect>& areas) {
  // Stretches as long as keeps each box within about kMostArea pixels (at least kShortest
  // long): a line near the horizontal or the vertical in few long thin boxes, a slanted one in
  // more, shorter ones.
  constexpr double kMostArea = 16384;
  constexpr int32_t kShortest = 32;
  const int32_t longer = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  const int32_t shorter = std::min(std::abs(b.x - a.x), std::abs(b.y - a.y));
  const double slope = longer > 0 ? static_cast<double>(shorter) / longer : 0;
  const auto stretch = std::max(
      kShortest, static_cast<int32_t>(slope > 0 ? std::sqrt(kMostArea / slope) : longer + 1));
  const int32_t pieces = std::max(1, (longer + stretch - 1) / stretch);
  const double stepX = (static_cast<double>(b.x) - a.x) / pieces;
  const double stepY = (static_cast<double>(b.y) - a.y) / pieces;
  Point from = a;
  for (int32_t k = 1; k <= pieces; ++k) {
    const Point to = k == pieces ? b : Point{a.x + Nearest(stepX * k), a.y + Nearest(stepY * k)};
    areas.push_back({std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                     std::max(from.x, to.x) + reach + 1, std::max(from.y, to.y) + reach + 1});
    from = to;
  }
}

std::vector<Rect> ChangedAreas(const Measurement& before, const Measurement& after) {
  std::vector<Rect> areas;
  areas.reserve(64);
  if (!IsFigure(before) || !IsFigure(after) || before.kind != after.kind) {
    areas = AreasOf(before);
    const std::vector<Rect> now = AreasOf(after);
    areas.insert(areas.end(), now.begin(), now.end());
    return areas;
  }
  const int32_t most = std::max(before.count, after.count);
  for (int32_t i = 1; i < most; ++i) {
    const bool was = i < before.count, is = i < after.count;
    if (was && is && before.points[0] == after.points[0] && before.points[i] == after.points[i]) {
      continue;
    }
    const size_t first = areas.size();
    if (was) AddLineAreas(before.points[0], before.points[i], 1, areas);
    const size_t middle = areas.size();
    if (is) AddLineAreas(after.points[0], after.points[i], 1, areas);
    MergePairs(areas, first, middle);
  }
  for (int32_t i = 0; i < most; ++i) {
    const bool was = i < before.count, is = i < after.count;
    if (was && is && before.points[i] == after.points[i]) continue;
    if (was) areas.push_back(MarkAround(before.points[i]));
    if (is) areas.push_back(MarkAround(after.points[i]));
  }
  if (before.count != after.count || before.points != after.points) {
    const size_t first = areas.size();
    AddArcAreas(before, areas);
    const size_t middle = areas.size();
    AddArcAreas(after, areas);
    MergePairs(areas, first, middle);
  }
  if (before.label != after.label || before.text != after.text || before.detail != after.detail) {
    areas.push_back(before.label);
    areas.push_back(after.label);
  }
  return areas;
}

int32_t ArcRadius(double arm1, double arm2) {
  const auto radius = static_cast<int32_t>(std::min(arm1, arm2) / 2);
  return std::min(radius, kArcRadius);
}

std::vector<Point> ArcPoints(Point vertex, Point arm1, Point arm2) {
  const int32_t r = ArcRadius(Distance(vertex, arm1), Distance(vertex, arm2));
  if (r < kArcSmallest) return {};
  // Angles as drawn on the screen, y down.
  const double from = std::atan2(arm1.y - vertex.y, arm1.x - vertex.x);
  double turn = std::atan2(arm2.y - vertex.y, arm2.x - vertex.x) - from;
  if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
  if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
  const int32_t pieces =
      std::max(2, static_cast<int32_t>(std::ceil(std::abs(turn) * r / kArcPiece)));
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(pieces) + 1);
  // From the first arm's direction, turned a piece at a time: two sines for the whole arc.
  const double stepCos = std::cos(turn / pieces), stepSin = std::sin(turn / pieces);
  double x = r * std::cos(from), y = r * std::sin(from);
  for (int32_t k = 0; k <= pieces; ++k) {
    points.push_back({vertex.x + Nearest(x), vertex.y + Nearest(y)});
    const double turnedX = x * stepCos - y * stepSin;
    y = x * stepSin + y * stepCos;
    x = turnedX;
  }
  return points;
}

Rect ArcLabelBox(Point vertex, Point arm1, Point arm2, Size text, const Rect& bounds) {
  const Direction u = UnitFrom(vertex, arm1);
  const Direction v = UnitFrom(vertex, arm2);
  Direction middle{u.x + v.x, u.y + v.y};
  const double size = std::hypot(middle.x, middle.y);
  if (size < 1e-6) {
    // A straight angle: above the vertex, across the line.
    middle = u.y > 0 || (u.y == 0 && u.x < 0) ? Direction{u.y, -u.x} : Direction{-u.y, u.x};
  } else {
    middle = {middle.x / size, middle.y / size};
  }
  const double reach =
      std::max(ArcRadius(Distance(vertex, arm1), Distance(vertex, arm2)), kArcSmallest) +
      kArcLabelRoom;
  const Rect box = Boxed(0, 0, text);
  // The box on the far side of the anchor from the vertex: its corner there where the arms
  // open aslant, the middle of its side where they open nearly along an axis.
  const double leanX = std::clamp(middle.x * 2, -1.0, 1.0);
  const double leanY = std::clamp(middle.y * 2, -1.0, 1.0);
  const double anchorX = vertex.x + middle.x * reach - box.Width() * (1 - leanX) / 2;
  const double anchorY = vertex.y + middle.y * reach - box.Height() * (1 - leanY) / 2;
  const int32_t left = std::clamp(static_cast<int32_t>(std::lround(anchorX)), bounds.left,
                                  std::max(bounds.left, bounds.right - box.Width()));
  const int32_t top = std::clamp(static_cast<int32_t>(std::lround(anchorY)), bounds.top,
                                 std::max(bounds.top, bounds.bottom - box.Height()));
  return Boxed(left, top, text);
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

Rect BoundsOf(const Measurement& m) {
  Rect box = m.label;
  const auto take = [&box](const Rect& r) { box = Union(box, r); };
  if (!IsFigure(m)) {
    const int32_t c = m.kind == MeasureKind::kSpacing ? kBeamCapReach : 0;
    if (!m.area.IsEmpty())
      take({m.area.left - c, m.area.top - c, m.area.right + c, m.area.bottom + c});
    return box;
  }
  for (int32_t i = 0; i < m.count; ++i) take(MarkAround(m.points[i]));
  if (m.kind == MeasureKind::kAngle && m.count == 3) {
    const Point v = m.points[0];
    take({v.x - kArcRadius - 1, v.y - kArcRadius - 1, v.x + kArcRadius + 2, v.y + kArcRadius + 2});
  }
  return box;
}

void PaintMeasurement(Canvas& canvas, const Measurement& m, TColor color) {
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(color);
  canvas.SetPenColor(color);
  if (m.kind == MeasureKind::kLine || m.kind == MeasureKind::kAngle) {
    PaintFigure(canvas, m);
  } else {
    for (const Rect& line : LinesOf(m)) Fill(canvas, line);
  }
  if (!m.label.IsEmpty()) PaintBox(canvas, m.label, m.text, m.detail);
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
    text += ClipboardTextOf(m);
  }
  return text;
}

}  // namespace core
