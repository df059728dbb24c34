#include "core/measure_tool/measure_tool_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/measure_tool/edge_finder.h"

namespace core {
namespace {

bool FarFrom(Point a, Point b) {
  return std::abs(a.x - b.x) >= kDragStart || std::abs(a.y - b.y) >= kDragStart;
}

bool Touches(const std::vector<Rect>& areas, const Rect& clip) {
  return std::any_of(areas.begin(), areas.end(),
                     [&](const Rect& r) { return !Intersect(r, clip).IsEmpty(); });
}

}  // namespace

void MeasureToolModel::ReadSettings(const IniDocument& doc) {
  tolerance_.Load(ReadTolerance(doc));
  mode_.Load(ReadMeasureMode(doc));
}

void MeasureToolModel::WriteSettings(IniDocument& doc) const {
  if (tolerance_.touched()) WriteTolerance(doc, *tolerance_);
  if (mode_.touched()) WriteMeasureMode(doc, *mode_);
}

void MeasureToolModel::ChooseMode(MeasureMode mode) {
  mode_.Set(mode);
}

void MeasureToolModel::Open(const PictureView& picture, const Rect& monitor, const SpanScale& scale,
                            Point pointer) {
  if (picture.Empty()) return;
  picture_ = picture;
  monitorOrigin_ = {monitor.left, monitor.top};
  scale_ = scale;
  pointer_ = {std::clamp(pointer.x - monitor.left, 0, picture.width - 1),
              std::clamp(pointer.y - monitor.top, 0, picture.height - 1)};
  phase_ = Phase::kSpacing;
  kept_ = {};
  note_.clear();
  scene_ = Compose();
}

void MeasureToolModel::Close() {
  if (phase_ == Phase::kClosed) return;
  phase_ = Phase::kClosed;
  timers_.SetTimer(TimerId::kMeasureNote, 0);
  picture_ = {};
  scene_ = {};
  kept_ = {};
  note_.clear();
  window_.CloseTool();
}

// --- Input ----------------------------------------------------------------------------------

void MeasureToolModel::Handle(const MeasureToolEvent& e) {
  using enum MeasureToolEvent::Kind;
  switch (e.kind) {
    case kPointerMoved:
      return PointerMoved(e.at);
    case kWheel:
      return WheelTurned(e.notches);
    case kLeftPressed:
      return LeftPressed(e.at);
    case kLeftReleased:
      return LeftReleased(e.at, e.pointer);
    case kRightPressed:
      return RightPressed();
    case kKeyDown:
      return KeyDown(e.key, e.keys);
    case kCharacter:
      return CharacterTyped(e.character);
  }
}

void MeasureToolModel::PointerMoved(Point at) {
  if (phase_ == Phase::kClosed) return;
  at = {std::clamp(at.x, 0, picture_.width - 1), std::clamp(at.y, 0, picture_.height - 1)};
  if (at == pointer_) return;
  pointer_ = at;
  if (phase_ == Phase::kPressed && FarFrom(at, anchor_)) phase_ = Phase::kDragging;
  if (phase_ == Phase::kDragging) bounds_ = DraggedRect(anchor_, at);
  if (phase_ == Phase::kBounds && FarFrom(at, anchor_)) phase_ = Phase::kSpacing;
  Refresh();
}

void MeasureToolModel::WheelTurned(int32_t notches) {
  if (phase_ == Phase::kClosed || notches == 0) return;
  tolerance_.Set(ToleranceAfter(*tolerance_, notches));
  Say("Tolerance " + std::to_string(*tolerance_));
}

void MeasureToolModel::LeftPressed(Point at) {
  if (phase_ == Phase::kClosed) return;
  PointerMoved(at);
  phase_ = Phase::kPressed;
  anchor_ = pointer_;
  Refresh();
}

void MeasureToolModel::LeftReleased(Point at, PointerModifiers modifiers) {
  if (phase_ != Phase::kPressed && phase_ != Phase::kDragging) return;
  PointerMoved(at);
  if (phase_ == Phase::kPressed) {
    phase_ = Phase::kSpacing;
    Refresh();
    Click(modifiers);
    return;
  }
  phase_ = Phase::kBounds;
  anchor_ = pointer_;
  if (!modifiers.alt) bounds_ = SnapBounds(picture_, bounds_, *tolerance_);
  Refresh();
  if (modifiers.shift) Keep();
}

void MeasureToolModel::RightPressed() {
  Close();
}

void MeasureToolModel::KeyDown(Key key, KeyModifiers modifiers) {
  if (phase_ == Phase::kClosed) return;
  const int32_t step = modifiers.ctrl ? kCtrlKeyStep : kKeyStep;
  switch (key) {
    case Key::kEscape:
      return Close();
    case Key::kLeft:
      return MovePointerBy(-step, 0);
    case Key::kRight:
      return MovePointerBy(step, 0);
    case Key::kUp:
      return MovePointerBy(0, -step);
    case Key::kDown:
      return MovePointerBy(0, step);
    default:
      return;
  }
}

void MeasureToolModel::CharacterTyped(char c) {
  if (phase_ == Phase::kClosed) return;
  if (c == 'w' || c == 'W') Close();
  if (c == '\x03') CopyAll();
}

void MeasureToolModel::TimerElapsed(TimerId id) {
  if (id != TimerId::kMeasureNote) return;
  timers_.SetTimer(TimerId::kMeasureNote, 0);
  note_.clear();
  Refresh();
}

// --- What it does ---------------------------------------------------------------------------

void MeasureToolModel::MovePointerBy(int32_t dx, int32_t dy) {
  PointerMoved({pointer_.x + dx, pointer_.y + dy});
  window_.MovePointer({monitorOrigin_.x + pointer_.x, monitorOrigin_.y + pointer_.y});
}

// A click copies the label's text, or with Shift keeps the measurement.
void MeasureToolModel::Click(PointerModifiers modifiers) {
  if (!scene_.current) return;
  if (modifiers.shift) return Keep();
  window_.CopyText(scene_.current->text);
  Say(std::string(kCopiedNote));
}

void MeasureToolModel::Keep() {
  if (!scene_.current) return;
  if (!kept_.Keep(*scene_.current)) return Say(std::string(kKeptFull));
  // Drawn again in the colour of kept ones.
  InvalidateAll(AreasOf(*scene_.current));
}

void MeasureToolModel::CopyAll() {
  if (kept_.Empty()) {
    if (scene_.current) window_.CopyText(scene_.current->text);
    return Say(std::string(kCopiedNote));
  }
  window_.CopyText(kept_.ClipboardText());
  const size_t count = kept_.Items().size();
  Say(count == 1 ? std::string(kCopiedNote)
                 : std::string(kCopiedNote) + " " + std::to_string(count) + " measurements");
}

void MeasureToolModel::Say(std::string note) {
  note_ = std::move(note);
  timers_.SetTimer(TimerId::kMeasureNote, kMeasureNoteMs);
  Refresh();
}

// --- What it shows --------------------------------------------------------------------------

Measurement MeasureToolModel::Measure(MeasureKind kind, const Rect& area) {
  Measurement m{kind, area, pointer_, SpanLabel({area.Width(), area.Height()}, scale_), {}};
  m.label = LabelBoxAt(pointer_, window_.TextSize(m.text), picture_.Bounds());
  return m;
}

MeasureToolModel::Scene MeasureToolModel::Compose() {
  Scene scene;
  if (phase_ == Phase::kDragging || phase_ == Phase::kBounds) {
    scene.current = Measure(MeasureKind::kBounds, bounds_);
  } else {
    scene.current = Measure(MeasureKind::kSpacing, FindSpan(picture_, pointer_, *tolerance_));
  }
  if (!note_.empty()) {
    scene.note = MeasureNote{
        note_, NoteBoxUnder(scene.current->label, window_.TextSize(note_), picture_.Bounds())};
  }
  return scene;
}

// Repaints what the measurement and the note covered and what they cover now, where anything
// of them changed.
void MeasureToolModel::Refresh() {
  if (phase_ == Phase::kClosed) return;
  Scene next = Compose();
  if (next == scene_) return;
  if (scene_.current) InvalidateAll(AreasOf(*scene_.current));
  if (scene_.note) window_.Invalidate(scene_.note->box);
  scene_ = std::move(next);
  if (scene_.current) InvalidateAll(AreasOf(*scene_.current));
  if (scene_.note) window_.Invalidate(scene_.note->box);
}

void MeasureToolModel::InvalidateAll(const std::vector<Rect>& areas) {
  for (const Rect& area : areas) window_.Invalidate(area);
}

void MeasureToolModel::Paint(Canvas& canvas, const Rect& clip) const {
  if (phase_ == Phase::kClosed) return;
  for (const Measurement& m : kept_.Items()) {
    if (Touches(AreasOf(m), clip)) PaintMeasurement(canvas, m, kKeptColor);
  }
  if (scene_.current && Touches(AreasOf(*scene_.current), clip)) {
    PaintMeasurement(canvas, *scene_.current, kBeamColor);
  }
  if (scene_.note && Touches({scene_.note->box}, clip)) PaintNote(canvas, *scene_.note);
}

}  // namespace core
