/*
 * Keeps the state drawn over the ruler's scale and asks for repaints of just the parts a change
 * touches. Pointer events set pointer_, and the marker's place is worked out from it on demand
 * through snap_ and snapRow_, so painting, pinning and the readout agree. A change to the marker
 * keeps a fixed order: invalidate, alter the state, invalidate again. Settings values are written
 * back only when touched.
 */
#include "core/overlay/overlay_part.h"

#include <algorithm>

#include "core/settings/settings.h"

namespace core {

std::vector<int32_t> ReadMarks(const IniDocument& doc, TRulerDirection direction, int32_t length) {
  return MarksFromText(doc.Read(kSettingsSection, kMarksKey).value_or(std::string()), direction,
                       length);
}

void WriteMarks(IniDocument& doc, TRulerDirection direction, const std::vector<int32_t>& marks) {
  doc.Write(kSettingsSection, kMarksKey, MarksToText(direction, marks));
}

Guides ReadGuides(const IniDocument& doc) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, kGuidesKey);
  return GuidesFromToken(text.value_or(std::string())).value_or(Guides::kNone);
}

void WriteGuides(IniDocument& doc, Guides guides) {
  doc.Write(kSettingsSection, kGuidesKey, GuidesToken(guides));
}

bool ReadPointerMarker(const IniDocument& doc) {
  return ReadSettingsInteger(doc, kPointerMarkerKey, 0) == 1;
}

void WritePointerMarker(IniDocument& doc, bool shown) {
  doc.Write(kSettingsSection, kPointerMarkerKey, shown ? "1" : "0");
}

void OverlayPart::ReadSettings(const IniDocument& doc) {
  marks_.Load(ReadMarks(doc, host_.Direction(), host_.RememberedLength()));
  guides_.Load(ReadGuides(doc));
  markerShown_.Load(ReadPointerMarker(doc));
  snap_.Load(ReadSettingsInteger(doc, kSnapToEdgesKey, 0) == 1);
}

void OverlayPart::WriteSettings(IniDocument& doc) const {
  // An untouched value leaves its key in the document as it stands, so text that was read as a
  // default is not overwritten by it.
  if (marks_.touched()) WriteMarks(doc, host_.Direction(), *marks_);
  if (guides_.touched()) WriteGuides(doc, *guides_);
  if (markerShown_.touched()) WritePointerMarker(doc, *markerShown_);
  if (snap_.touched()) doc.Write(kSettingsSection, kSnapToEdgesKey, *snap_ ? "1" : "0");
}

// --- The pointer and its marker ----------------------------------------------------------------

std::string OverlayPart::PointerText(const ScaleFace& face) const {
  return measure_.OffsetText(face, MarkerPlace().value_or(0));
}

std::optional<int32_t> OverlayPart::SnappedEdge() const {
  if (!pointer_ || !*snap_) return std::nullopt;
  // The snap row counts from its own first pixel, the ruler from its start. With snapRowStart_ 30,
  // a pointer at 100 asks for pixel 70, and an edge at 72 comes back as 102.
  const std::optional<int32_t> edge = snapRow_.Snap(*pointer_ - snapRowStart_);
  if (!edge) return std::nullopt;
  return *edge + snapRowStart_;
}

std::optional<int32_t> OverlayPart::MarkerPlace() const {
  const std::optional<int32_t> edge = SnappedEdge();
  // Empty exactly when pointer_ is, so callers that have checked pointer_ may dereference the
  // result.
  return edge ? edge : pointer_;
}

void OverlayPart::InvalidatePointerMarker() {
  if (!*markerShown_ || !pointer_) return;
  // The area comes from the present pointer, snapping and labels, so it covers the old marker only
  // if asked for before these change.
  const ScaleFace face = host_.Face();
  window_.Invalidate(PointerMarkerArea(window_.FaceCanvas(), face, *MarkerPlace(),
                                       PointerText(face), host_.Labels()));
}

// --- Snapping to the edges beyond the ruler -----------------------------------------------------

void OverlayPart::SnapToEdges(bool on) {
  // Must come while snap_ and the row still give the old place; SnapChanged then covers the new
  // one.
  InvalidatePointerMarker();
  snap_.Set(on);
  if (on) ReadSnapRow();
  SnapChanged();
}

void OverlayPart::RulerAtRest() {
  if (!*snap_) return;
  InvalidatePointerMarker();
  ReadSnapRow();
  SnapChanged();
}

// Where the marker stands may have changed: it, and the span to it, shown anew.
void OverlayPart::SnapChanged() {
  InvalidatePointerMarker();
  if (pointer_ && !marks_->empty()) host_.ReadoutChanged();
}

// The row just beyond the tick edge, where it lies on the screen.
void OverlayPart::ReadSnapRow() {
  const Rect r = host_.OnScreen();
  const bool horizontal = LiesHorizontally(host_.Direction());
  const Rect row = Intersect(horizontal ? Rect{r.left, r.bottom, r.right, r.bottom + 1}
                                        : Rect{r.right, r.top, r.right + 1, r.bottom},
                             screen_.DesktopBounds());
  // Cleared before the early return, so a ruler whose row lies off the desktop keeps no edges from
  // its former place.
  snapRow_ = {};
  // Above zero when the ruler's start hangs off the desktop: a horizontal ruler at -30 on a
  // desktop starting at 0 gives 30.
  snapRowStart_ = horizontal ? row.left - r.left : row.top - r.top;
  if (row.IsEmpty()) return;
  const PixelImage pixels = screen_.CaptureScreen(row);
  snapRow_ = SnapRow(pixels.pixels, host_.EdgeTolerance());
}

// Only the marker's old and new places are painted again.
void OverlayPart::PointerMoved(Point client) {
  const ScaleFace face = host_.Face();
  const int32_t along = AlongRuler(face.direction, client.x, client.y);
  // Both ends count: on a ruler of 400, -3 becomes 0 and 405 becomes 400. The inner max keeps the
  // upper bound from falling below 0, which std::clamp does not allow.
  const int32_t position = std::clamp(along, 0, std::max(0, RulerLength(face)));
  if (pointer_ == position) return;
  InvalidatePointerMarker();
  pointer_ = position;
  InvalidatePointerMarker();
  if (!marks_->empty()) host_.ReadoutChanged();
}

void OverlayPart::PointerLeft() {
  if (!pointer_) return;
  // Has to precede the reset, as without a pointer there is no area to invalidate.
  InvalidatePointerMarker();
  pointer_.reset();
  if (!marks_->empty()) host_.ReadoutChanged();
}

void OverlayPart::ShowPointerMarker(bool shown) {
  // Hiding must invalidate while the marker still counts as shown; the call after Set then returns
  // at once, and serves showing instead.
  if (!shown) InvalidatePointerMarker();
  markerShown_.Set(shown);
  InvalidatePointerMarker();
}

// --- Marks and guides --------------------------------------------------------------------------

void OverlayPart::InvalidateLines(const std::vector<int32_t>& positions) {
  const ScaleFace face = host_.Face();
  for (const int32_t p : positions) window_.Invalidate(MarkLine(face, p));
}

void OverlayPart::MarksChanged() {
  marks_.Edit();
  host_.ReadoutChanged();
}

std::optional<std::string_view> OverlayPart::AddMark(bool exact) {
  if (!pointer_) return kMarkNeedsPointer;
  if (marks_->size() >= kMaxMarks) return kMarksFull;
  const int32_t place = exact ? *pointer_ : *MarkerPlace();
  // Marks stay in the order they were pinned, unsorted and with repeats allowed; RemoveLastMark
  // and Span rely on that order.
  marks_.Edit().push_back(place);
  InvalidateLines({place});
  MarksChanged();
  return std::nullopt;
}

void OverlayPart::RemoveLastMark() {
  if (marks_->empty()) return;
  InvalidateLines({marks_->back()});
  marks_.Edit().pop_back();
  MarksChanged();
}

void OverlayPart::ClearMarks() {
  if (marks_->empty()) return;
  InvalidateLines(*marks_);
  marks_.Edit().clear();
  MarksChanged();
}

void OverlayPart::ChooseGuides(Guides guides) {
  if (guides == *guides_) return;
  const int32_t length = RulerLength(host_.Face());
  InvalidateLines(GuidePositions(*guides_, length));
  guides_.Set(guides);
  InvalidateLines(GuidePositions(*guides_, length));
}

bool OverlayPart::Resized(int32_t oldLength) {
  const int32_t newLength = RulerLength(host_.Face());
  const auto past = [&](int32_t p) { return p > newLength; };
  // Edit is reached only when a mark has to go, so other resizes leave the touched state alone. A
  // mark exactly at the new length stays.
  if (std::any_of(marks_->begin(), marks_->end(), past)) {
    std::vector<int32_t>& marks = marks_.Edit();
    marks.erase(std::remove_if(marks.begin(), marks.end(), past), marks.end());
  }
  return *guides_ != Guides::kNone && newLength != oldLength;
}

void OverlayPart::Turning() {
  if (!marks_->empty()) marks_.Edit().clear();
}

// --- Painting and the readout ------------------------------------------------------------------

void OverlayPart::Paint(Canvas& canvas, const ScaleFace& face, std::optional<Rect> clip) const {
  Overlay o;
  o.marks = *marks_;
  o.guides = *guides_;
  if (*markerShown_ && pointer_) {
    o.pointer = MarkerPlace();
    o.pointerSnapped = SnappedEdge().has_value();
    o.pointerText = PointerText(face);
    o.labels = host_.Labels();
  }
  PaintOverlay(canvas, face, o, clip);
}

std::optional<std::string> OverlayPart::Span(const ScaleFace& face) const {
  const std::vector<int32_t>& marks = *marks_;
  if (marks.empty()) return std::nullopt;
  // The span is signed. With marks 100 and 250, a pointer at 180 gives 180 - 250 = -70, and no
  // pointer gives 250 - 100 = 150. A lone mark at 100 without a pointer gives 0 - 100 = -100.
  const int64_t from = pointer_ || marks.size() < 2 ? marks.back() : marks[marks.size() - 2];
  const int64_t to = pointer_ ? *MarkerPlace() : marks.size() < 2 ? 0 : marks.back();
  return measure_.SpanText(face, to - from);
}

}  // namespace core
