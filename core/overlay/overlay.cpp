#include "core/overlay/overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/int_convert.h"
#include "core/text/named_choice.h"

namespace core {
namespace {

constexpr NamedChoice<Guides> kGuideNames[] = {
    {Guides::kNone, "none", "No Guides"},          {Guides::kCenter, "center", "Center"},
    {Guides::kThirds, "thirds", "Thirds"},         {Guides::kQuarters, "quarters", "Quarters"},
    {Guides::kGolden, "golden", "Golden Section"},
};

// The golden section: the shorter part of a length cut so that it is to the longer as the
// longer to the whole.
constexpr double kGolden = 0.3819660112501051;

// The band along the ticked edge where ticks and the pointer marker stand.
constexpr int32_t kBand = 20;
// The pointer marker's text keeps this far from its line.
constexpr int32_t kTextGap = 3;
// Guides are dashed: this many pixels drawn, then a gap.
constexpr int32_t kDash = 4;
constexpr int32_t kDashGap = 3;

bool Reaches(const std::optional<Rect>& clip, const Rect& area) {
  return !clip || !Intersect(*clip, area).IsEmpty();
}

// The pointer marker's line: across the tick band.
Rect PointerLine(const ScaleFace& face, int32_t p) {
  if (LiesHorizontally(face.direction)) return {p, face.height - kBand, p + 1, face.height};
  return {face.width - kBand, p, face.width, p + 1};
}

// The first of `labels` that `box` covers.
const Rect* Covered(const Rect& box, const std::vector<Rect>& labels) {
  for (const Rect& label : labels) {
    if (!Intersect(box, label).IsEmpty()) return &label;
  }
  return nullptr;
}

// Its text's box: in the tick band beside the line on a horizontal ruler; on a vertical one,
// left of the numbers, below the line and past any label it would cover, or the same above the
// line, whichever stays nearer it. Near the far end it turns to the other side.
Rect PointerTextBox(Canvas& canvas, const ScaleFace& face, int32_t p, std::string_view text,
                    const std::vector<Rect>& labels) {
  const int32_t tw = canvas.TextWidth(text);
  const int32_t th = canvas.TextHeight(text);
  if (LiesHorizontally(face.direction)) {
    const int32_t left = p + kTextGap + tw <= face.width ? p + kTextGap : p - kTextGap - tw;
    const int32_t top = face.height - kBand + (kBand - th) / 2;
    return {left, top, left + tw, top + th};
  }
  const int32_t right =
      face.width - kNumberOffsetVertical - NumberColumnWidth(canvas, face) - kTextGap;
  const auto at = [&](int32_t top) { return Rect{right - tw, top, right, top + th}; };
  std::optional<Rect> best;
  int32_t bestGap = 0;
  for (const bool below : {true, false}) {
    Rect box = at(below ? p + kTextGap : p - kTextGap - th);
    // Each step passes one label for good, so this ends.
    for (size_t i = 0; i <= labels.size(); ++i) {
      const Rect* label = Covered(box, labels);
      if (!label) break;
      box = at(below ? label->bottom + 1 : label->top - 1 - th);
    }
    if (box.top < 0 || box.bottom > face.height || Covered(box, labels)) continue;
    const int32_t gap = below ? box.top - p : p - box.bottom;
    if (!best || gap < bestGap) {
      best = box;
      bestGap = gap;
    }
  }
  if (best) return *best;
  // Nowhere clear: beside the line all the same.
  return at(p + kTextGap + th <= face.height ? p + kTextGap : p - kTextGap - th);
}

// Dashed from the ticked edge in.
void DrawGuide(Canvas& canvas, const ScaleFace& face, int32_t p) {
  const bool horizontal = LiesHorizontally(face.direction);
  const int32_t edge = horizontal ? face.height : face.width;
  for (int32_t at = 0; at < kBand; at += kDash + kDashGap) {
    const int32_t end = std::min(at + kDash, kBand);
    if (horizontal) {
      canvas.MoveTo(p, edge - 1 - at);
      canvas.LineTo(p, edge - 1 - end);
    } else {
      canvas.MoveTo(edge - 1 - at, p);
      canvas.LineTo(edge - 1 - end, p);
    }
  }
}

void DrawLine(Canvas& canvas, const Rect& line) {
  // One pixel wide or high: from one end to just past the other.
  if (line.Width() == 1) {
    canvas.MoveTo(line.left, line.top);
    canvas.LineTo(line.left, line.bottom);
  } else {
    canvas.MoveTo(line.left, line.top);
    canvas.LineTo(line.right, line.top);
  }
}

}  // namespace

std::string_view GuidesToken(Guides guides) {
  return NamesIn(kGuideNames, guides).token;
}

std::string_view GuidesCaption(Guides guides) {
  return NamesIn(kGuideNames, guides).caption;
}

std::optional<Guides> GuidesFromToken(std::string_view token) {
  return ValueOfToken(kGuideNames, token);
}

Guides NextGuides(Guides guides) {
  return NextInTable(kGuideNames, guides);
}

std::vector<int32_t> GuidePositions(Guides guides, int32_t length) {
  std::vector<double> fractions;
  switch (guides) {
    case Guides::kNone:
      break;
    case Guides::kCenter:
      fractions = {0.5};
      break;
    case Guides::kThirds:
      fractions = {1.0 / 3, 2.0 / 3};
      break;
    case Guides::kQuarters:
      fractions = {0.25, 0.5, 0.75};
      break;
    case Guides::kGolden:
      fractions = {kGolden, 1 - kGolden};
      break;
  }
  std::vector<int32_t> positions;
  if (length <= 0) return positions;
  for (const double f : fractions) {
    positions.push_back(static_cast<int32_t>(std::floor(f * length + 0.5)));
  }
  return positions;
}

std::string MarksToText(TRulerDirection direction, const std::vector<int32_t>& marks) {
  std::string text = std::to_string(static_cast<unsigned>(direction)) + ":";
  for (size_t i = 0; i < marks.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(marks[i]);
  }
  return text;
}

std::vector<int32_t> MarksFromText(std::string_view text, TRulerDirection direction,
                                   int32_t length) {
  std::vector<int32_t> marks;
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return marks;
  const int32_t belongs = StrToIntDef(std::string(text.substr(0, colon)), -1);
  if (belongs != direction) return marks;
  std::string_view rest = text.substr(colon + 1);
  while (!rest.empty() && marks.size() < kMaxMarks) {
    const size_t comma = rest.find(',');
    const std::string item(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Only plain decimal positions: a mark is no place for hexadecimal.
    if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) continue;
    const int32_t p = StrToIntDef(item, -1);
    if (p >= 0 && p <= length) marks.push_back(p);
  }
  return marks;
}

Rect PointerMarkerArea(Canvas& canvas, const ScaleFace& face, int32_t position,
                       std::string_view text, const std::vector<Rect>& labels) {
  return Union(PointerLine(face, position), PointerTextBox(canvas, face, position, text, labels));
}

Rect MarkLine(const ScaleFace& face, int32_t position) {
  if (LiesHorizontally(face.direction)) {
    return {position, face.height - kBand, position + 1, face.height};
  }
  return {face.width - kBand, position, face.width, position + 1};
}

TColor GuideColor(const StyleColors& colors) {
  constexpr TColor kCyan = 0x00FFC800, kOrange = 0x00008CFF;
  TColor best = clBlack;
  double bestContrast = 0;
  for (const TColor c : {clBlack, clWhite, kCyan, kOrange}) {
    if (c == colors.TickColor1 || c == colors.TickColor2) continue;
    const double contrast = ContrastRatio(colors.BackColor, c);
    if (contrast > bestContrast) {
      best = c;
      bestContrast = contrast;
    }
  }
  return best;
}

void PaintOverlay(Canvas& canvas, const ScaleFace& face, const Overlay& overlay,
                  std::optional<Rect> clip) {
  canvas.SetPenColor(GuideColor(face.colors));
  for (const int32_t p : GuidePositions(overlay.guides, RulerLength(face))) {
    if (Reaches(clip, MarkLine(face, p))) DrawGuide(canvas, face, p);
  }
  canvas.SetPenColor(kMarkColor);
  for (const int32_t p : overlay.marks) {
    const Rect line = MarkLine(face, p);
    if (Reaches(clip, line)) DrawLine(canvas, line);
  }
  if (!overlay.pointer) return;
  const int32_t p = *overlay.pointer;
  const Rect line = PointerLine(face, p);
  if (Reaches(clip, line)) {
    canvas.SetPenColor(kPointerColor);
    DrawLine(canvas, line);
  }
  const Rect box = PointerTextBox(canvas, face, p, overlay.pointerText, overlay.labels);
  if (Reaches(clip, box)) {
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(overlay.pointerSnapped ? kSnappedTextBack : kPointerTextBack);
    canvas.SetFontColor(kPointerTextColor);
    canvas.TextOut(box.left, box.top, overlay.pointerText);
  }
}

}  // namespace core
