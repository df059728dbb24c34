#pragma once
// One measurement the measure tool shows over its picture, how it is drawn and what it covers,
// and those the user keeps while making the next. Coordinates are the picture's, which the
// tool's window shows pixel for pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/canvas.h"
#include "core/base/color.h"
#include "core/base/geometry.h"

namespace core {

enum class MeasureKind : uint8_t { kSpacing, kBounds, kLine, kAngle };

struct Measurement {
  MeasureKind kind = MeasureKind::kSpacing;
  // Spacing: the span the beams cover (FindSpan) and the pixel they start from. Bounds: the
  // rectangle, `at` the corner the pointer holds.
  Rect area;
  Point at;
  std::string text;  // the label (SpanLabel, LineLabel, or a protractor's angle)
  Rect label;        // the label's box
  // Line: from points[0] to points[1]. Angle: the vertex points[0], the arms to points[1] and,
  // once placed, points[2]. `count` of them in use.
  std::array<Point, 3> points{};
  int32_t count = 0;
  // Angle: the supplement and the reflex angle, smaller, under the angle in the label's box.
  std::string detail;
  // Angle with both arms: the arc between them, as ArcPoints draws it.
  std::vector<Point> arc;
  friend bool operator==(const Measurement&, const Measurement&) = default;
};

// What the clipboard gets of a measurement: its label, with a protractor's other two angles in
// brackets ("51.1° (128.9° · 308.9°)").
std::string ClipboardTextOf(const Measurement& m);

// How far the marks at a line's or an arm's ends reach either side of the point.
inline constexpr int32_t kPointMarkReach = 3;


// The protractor's arc: its radius for arms of these lengths (pixels), and the polygon that
// draws it from the first arm's direction to the second's, the short way round. Empty where an
// arm has no length.
int32_t ArcRadius(double arm1, double arm2);
std::vector<Point> ArcPoints(Point vertex, Point arm1, Point arm2);
// The box of a protractor's label of text `size`: past the arc, halfway between the arms, leaning
// away from the vertex, inside `bounds`.
Rect ArcLabelBox(Point vertex, Point arm1, Point arm2, Size text, const Rect& bounds);

// A short text beside the label for a while: the tolerance while it changes, "Copied".
struct MeasureNote {
  std::string text;
  Rect box;
  friend bool operator==(const MeasureNote&, const MeasureNote&) = default;
};

// The colours: beams and rectangles in orange, kept ones in cyan, which read on most of what a
// screen shows and differ from each other; labels white on near-black.
inline constexpr TColor kBeamColor = 0x00008CFF;
inline constexpr TColor kKeptColor = 0x00E0C000;
inline constexpr TColor kLabelTextColor = clWhite;
inline constexpr TColor kLabelBackColor = 0x00302820;
// The little bars across each end of a beam reach this far either side of it.
inline constexpr int32_t kBeamCapReach = 3;
// Room between a label's text and its box, and between the pointer and the box.
inline constexpr int32_t kLabelPadding = 3;
inline constexpr int32_t kLabelOffset = 16;

// The box for a label of text `size` beside `pointer`: right of and below it, and on the other
// side where the picture `bounds` ends first.
Rect LabelBoxAt(Point pointer, Size text, const Rect& bounds);
// The box of a note under a label's box (above it where the picture ends below), level with its
// left side unless that would take it past the picture's right edge.
Rect NoteBoxUnder(const Rect& label, Size text, const Rect& bounds);

// Everything the measurement's drawing covers: its beams and their end bars (spacing) or the
// rectangle's four sides (bounds), and its label. Repainting these takes it away.
std::vector<Rect> AreasOf(const Measurement& m);
// The box that holds all of them.
Rect BoundsOf(const Measurement& m);
void PaintMeasurement(Canvas& canvas, const Measurement& m, TColor color);
void PaintNote(Canvas& canvas, const MeasureNote& note);

// Pieces of a straight line's pixels from `a` to `b`, both ends included, each a box around a
// short stretch of it grown by `reach`: what a slanted line covers, without the whole rectangle
// it spans.
std::vector<Rect> LineAreas(Point a, Point b, int32_t reach);
void AddLineAreas(Point a, Point b, int32_t reach, std::vector<Rect>& areas);

// What to repaint where `before` became `after`: everything of both, but of a line or a
// protractor only the parts that changed (a stretch of a line that moved, with what it became,
// in one box; a mark, the arc, the label), as what covers the rest is the same.
std::vector<Rect> ChangedAreas(const Measurement& before, const Measurement& after);

// The measurements kept on the picture, in the order they were kept.
class KeptMeasurements {
 public:
  static constexpr size_t kMax = 16;

  // Keeps a measurement; false (and nothing kept) where kMax already are.
  bool Keep(Measurement m);
  const std::vector<Measurement>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  // Their labels, one a line, in the order they were kept.
  std::string ClipboardText() const;

 private:
  std::vector<Measurement> items_;
};

// What the tool says where a measurement cannot be kept.
inline constexpr std::string_view kKeptFull = "16 measurements at most";

}  // namespace core
