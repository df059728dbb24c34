/*
 * Turns the window's input into measurements on a still picture and repaints only what changed.
 * Input handlers update the phase, the pointer or the figure; Refresh then composes a new scene
 * from that state, compares it with the stored one and invalidates the differences, and Paint
 * draws the stored scene. Spacing and bounds run through the phases here, while line and angle
 * hand their points to figure_ and leave the phase at kSpacing, which then only means open. Open
 * must succeed before input has any effect.
 */
#include "core/measure_tool/measure_tool_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/measure_tool/edge_finder.h"
#include "core/measure_tool/line_geometry.h"

namespace core {
namespace {

bool Touches(const Rect& area, const Rect& clip) {
  return !Intersect(area, clip).IsEmpty();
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
  // Compared before Set replaces the value. Choosing the mode already in use still calls Set but
  // leaves the drawing alone.
  const bool changed = mode != *mode_;
  mode_.Set(mode);
  if (phase_ == Phase::kClosed || !changed) return;
  figure_.Reset(mode, picture_, scale_);
  phase_ = Phase::kSpacing;
  // A key can change the mode while the button is down, and the release must not then count as a
  // label click. barPressed_ stays as it is: a press on the bar sets it just before calling this,
  // and its release has yet to be swallowed.
  labelPressed_ = false;
  // The bar is no part of the scene, so Refresh would not notice that another mode is marked.
  window_.Invalidate(bar_.Box());
  Refresh();
}

void MeasureToolModel::Open(const PictureView& picture, const Rect& monitor, const SpanScale& scale,
                            Point pointer) {
  // Also keeps the clamps valid: with a width of 0 the upper bound would be -1, below the lower
  // one.
  if (picture.Empty()) return;
  picture_ = picture;
  monitorOrigin_ = {monitor.left, monitor.top};
  scale_ = scale;
  // From screen to picture coordinates: on a monitor whose left is 1920, a pointer at 2000 becomes
  // 80.
  pointer_ = {std::clamp(pointer.x - monitor.left, 0, picture.width - 1),
              std::clamp(pointer.y - monitor.top, 0, picture.height - 1)};
  phase_ = Phase::kSpacing;
  kept_ = {};
  keptBounds_.clear();
  note_.clear();
  figure_.Reset(*mode_, picture, scale);
  figure_.SetTolerance(*tolerance_);
  bar_.Layout(picture.Bounds(), [this](std::string_view text) { return window_.TextSize(text); });
  barPressed_ = labelPressed_ = false;
  // Stored without Refresh, because the window paints everything first and there is no earlier
  // scene to repaint.
  scene_ = Compose();
}

void MeasureToolModel::Close() {
  if (phase_ == Phase::kClosed) return;
  // Set before the window is told to close, so that input arriving during CloseTool is ignored.
  // The picture's view is dropped before that call too, since its pixels are held only until then.
  phase_ = Phase::kClosed;
  timers_.SetTimer(TimerId::kMeasureNote, 0);
  picture_ = {};
  scene_ = {};
  kept_ = {};
  keptBounds_.clear();
  note_.clear();
  window_.CloseTool();
}

// --- Input ----------------------------------------------------------------------------------

void MeasureToolModel::Handle(const MeasureToolEvent& e) {
  using enum MeasureToolEvent::Kind;
  switch (e.kind) {
    case kPointerMoved:
      return PointerMoved(e.at, e.pointer);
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

void MeasureToolModel::PointerMoved(Point at, PointerModifiers modifiers) {
  if (phase_ == Phase::kClosed) return;
  // Clamped before the comparison, so that a pointer moving about beyond the picture's edge counts
  // as standing still.
  at = InPicture(at);
  // Shift pressed or let go where the pointer stands steps a line, or stops stepping it.
  if (at == pointer_ && modifiers == held_) return;
  pointer_ = at;
  held_ = modifiers;
  if (DrawsFigures()) {
    // After a press on the bar or the label the figure gets no moves until the button comes up;
    // pointer_ still follows.
    if (!barPressed_ && !labelPressed_) figure_.Moved(at, modifiers);
    return Refresh();
  }
  // Small movements leave the press a click. Once dragging, coming back near the anchor does not
  // make it a click again. The next line runs in the same call, so the first dragged scene already
  // has its rectangle.
  if (phase_ == Phase::kPressed && FarFrom(at, anchor_)) phase_ = Phase::kDragging;
  if (phase_ == Phase::kDragging) bounds_ = DraggedRect(anchor_, at);
  // In bounds mode a rectangle stands until the next press; in spacing mode the beams come back.
  if (phase_ == Phase::kBounds && FarFrom(at, anchor_) && *mode_ == MeasureMode::kSpacing) {
    phase_ = Phase::kSpacing;
  }
  Refresh();
}

void MeasureToolModel::WheelTurned(int32_t notches) {
  if (phase_ == Phase::kClosed || notches == 0) return;
  // Beams are measured again with the new tolerance when Say refreshes. A rectangle already let go
  // keeps its sides, as they are snapped only on release.
  tolerance_.Set(ToleranceAfter(*tolerance_, notches));
  figure_.SetTolerance(*tolerance_);
  Say("Tolerance " + std::to_string(*tolerance_));
}

void MeasureToolModel::LeftPressed(Point at) {
  if (phase_ == Phase::kClosed) return;
  // Brings pointer_ and the scene up to the place of the press before the label is tested against
  // them. A press carries no modifiers, so the last ones known are passed on.
  PointerMoved(at, held_);
  if (const std::optional<MeasureMode> mode = bar_.ModeAt(pointer_)) {
    barPressed_ = true;
    return ChooseMode(*mode);
  }
  const bool onLabel = scene_.current && scene_.current->label.Contains(pointer_);
  // The bar comes first, then a point the figure holds, then the label, so a point under the label
  // can still be grabbed. In spacing mode a press on the label goes on as an ordinary one.
  if (*mode_ != MeasureMode::kSpacing && onLabel && !figure_.Holds(pointer_)) {
    labelPressed_ = true;
    return;
  }
  if (DrawsFigures()) {
    figure_.Pressed(pointer_);
    return Refresh();
  }
  // In bounds mode this takes away the standing rectangle, since Compose shows one only in
  // kDragging and kBounds.
  phase_ = Phase::kPressed;
  anchor_ = pointer_;
  Refresh();
}

void MeasureToolModel::LeftReleased(Point at, PointerModifiers modifiers) {
  if (phase_ == Phase::kClosed) return;
  // Reads and clears the flag in one step, so exactly one release is swallowed. A label press
  // below counts as a click wherever the button comes up.
  if (std::exchange(barPressed_, false)) return;
  if (std::exchange(labelPressed_, false)) return Click(modifiers);
  if (DrawsFigures()) {
    pointer_ = InPicture(at);
    figure_.Released(pointer_, modifiers);
    return Refresh();
  }
  // A release without a press pending does nothing, such as after a key changed the mode in the
  // middle of a drag.
  if (phase_ != Phase::kPressed && phase_ != Phase::kDragging) return;
  // May itself turn the press into a drag if the button came up far from the anchor, so the phase
  // is tested only afterwards.
  PointerMoved(at);
  if (phase_ == Phase::kPressed) {
    // In bounds mode this leaves nothing measured, so the Click below does nothing; in spacing
    // mode it acts on the beams.
    phase_ = Phase::kSpacing;
    Refresh();
    Click(modifiers);
    return;
  }
  phase_ = Phase::kBounds;
  // From here the anchor is where the button came up: the label stands there, and in spacing mode
  // the distance from it decides when the beams return.
  anchor_ = pointer_;
  if (!modifiers.alt) bounds_ = SnapBounds(picture_, bounds_, *tolerance_);
  // Must come before Keep, which takes the measurement from the scene and would otherwise keep the
  // rectangle as it was before snapping.
  Refresh();
  if (modifiers.shift) Keep();
}

void MeasureToolModel::RightPressed() {
  Close();
}

void MeasureToolModel::KeyDown(Key key, KeyModifiers modifiers) {
  if (phase_ == Phase::kClosed) return;
  const int32_t step = modifiers.ctrl ? kCtrlKeyStep : kKeyStep;
  Point by;
  switch (key) {
    case Key::kEscape:
      return Close();
    case Key::kLeft:
      by = {-step, 0};
      break;
    case Key::kRight:
      by = {step, 0};
      break;
    case Key::kUp:
      by = {0, -step};
      break;
    case Key::kDown:
      by = {0, step};
      break;
    default:
      return;
  }
  // A finished line's or protractor's point last touched moves; otherwise the pointer.
  if (DrawsFigures() && figure_.Nudge(by.x, by.y)) return Refresh();
  MovePointerBy(by.x, by.y);
}

void MeasureToolModel::CharacterTyped(char c) {
  if (phase_ == Phase::kClosed) return;
  if (c == 'w' || c == 'W') return Close();
  if (c == '\x03') return CopyAll();
  if (const std::optional<MeasureMode> mode = MeasureModeForCharacter(*mode_, c)) {
    ChooseMode(*mode);
  }
}

void MeasureToolModel::TimerElapsed(TimerId id) {
  if (id != TimerId::kMeasureNote) return;
  timers_.SetTimer(TimerId::kMeasureNote, 0);
  // The stored scene still holds the note's box, which is how Refresh knows what to repaint.
  note_.clear();
  Refresh();
}

// --- What it does ---------------------------------------------------------------------------

void MeasureToolModel::MovePointerBy(int32_t dx, int32_t dy) {
  // Clamps first, so the screen's pointer is put where the model has it: at the right edge, a step
  // right leaves both in place.
  PointerMoved({pointer_.x + dx, pointer_.y + dy});
  window_.MovePointer({monitorOrigin_.x + pointer_.x, monitorOrigin_.y + pointer_.y});
}

// A click copies the label's text, or with Shift keeps the measurement.
void MeasureToolModel::Click(PointerModifiers modifiers) {
  if (!Measured()) return;
  if (modifiers.shift) return Keep();
  window_.CopyText(ClipboardTextOf(*scene_.current));
  Say(std::string(kCopiedNote));
}

void MeasureToolModel::Keep() {
  if (!Measured()) return;
  if (!kept_.Keep(*scene_.current)) return Say(std::string(kKeptFull));
  // Added only after kept_ took the measurement: Paint uses one index for both lists, so they must
  // stay equally long.
  keptBounds_.push_back(scene_.bounds);
  // Drawn again in the colour of kept ones.
  InvalidateAll(AreasOf(*scene_.current));
}

void MeasureToolModel::CopyAll() {
  if (kept_.Empty()) {
    // Nothing measured yet (a line not drawn): nothing copied, and nothing said of it.
    if (!Measured()) return;
    window_.CopyText(ClipboardTextOf(*scene_.current));
    return Say(std::string(kCopiedNote));
  }
  window_.CopyText(kept_.ClipboardText());
  const size_t count = kept_.Items().size();
  // One kept measurement says "Copied", three say "Copied 3 measurements".
  Say(count == 1 ? std::string(kCopiedNote)
                 : std::string(kCopiedNote) + " " + std::to_string(count) + " measurements");
}

void MeasureToolModel::Say(std::string note) {
  // Set before Refresh, as Compose reads it. A new note replaces the one still showing.
  note_ = std::move(note);
  timers_.SetTimer(TimerId::kMeasureNote, kMeasureNoteMs);
  Refresh();
}

// --- What it shows --------------------------------------------------------------------------

Point MeasureToolModel::InPicture(Point at) const {
  // In a picture 800 wide, -3 becomes 0 and 805 becomes 799. Needs a picture that is not empty, so
  // callers return first while the tool is closed.
  return {std::clamp(at.x, 0, picture_.width - 1), std::clamp(at.y, 0, picture_.height - 1)};
}

Measurement MeasureToolModel::Measure(MeasureKind kind, const Rect& area) {
  Measurement m;
  m.kind = kind;
  m.area = area;
  // A rectangle let go stays with its label where the button came up, the pointer gone on.
  m.at = phase_ == Phase::kBounds ? anchor_ : pointer_;
  m.text = SpanLabel({area.Width(), area.Height()}, scale_);
  m.label = LabelBoxAt(m.at, window_.TextSize(m.text), picture_.Bounds());
  return m;
}

// A line or a protractor once it has two points, with its label once it has all of them.
std::optional<Measurement> MeasureToolModel::Figure() {
  const std::vector<Point>& points = figure_.Points();
  if (points.size() < 2) return std::nullopt;
  Measurement m;
  m.count = static_cast<int32_t>(points.size());
  // Copies into elements that already exist, so m.points must have room for every point of the
  // figure.
  std::copy(points.begin(), points.end(), m.points.begin());
  const std::optional<int32_t> step = figure_.Step();
  if (*mode_ == MeasureMode::kLine) {
    m.kind = MeasureKind::kLine;
    LineMeasure line = MeasureLine(points[0], points[1], scale_);
    // The step replaces only the angle; the length stays as measured. An end 10 pixels out at 30°
    // lands on (9, -5), which would read 29.1°.
    if (step) line.angleDegrees = *step;
    m.text = LineLabel(line, scale_);
    m.label = LabelBoxAt(points[1], window_.TextSize(m.text), picture_.Bounds());
    return m;
  }
  m.kind = MeasureKind::kAngle;
  // With one arm there is something to paint but no label, so Measured is false and it can be
  // neither copied nor kept.
  if (points.size() < 3) return m;
  const ProtractorLabel label = ProtractorLabelOf(
      step ? ProtractorOfStep(*step) : MeasureProtractor(points[0], points[1], points[2], scale_));
  m.text = label.angle;
  m.detail = label.others;
  m.arc = ArcPoints(points[0], points[1], points[2]);
  const Size big = window_.TextSize(m.text);
  const Size small = window_.SmallTextSize(m.detail);
  m.label =
      ArcLabelBox(points[0], points[1], points[2],
                  {std::max(big.width, small.width), big.height + small.height}, picture_.Bounds());
  return m;
}

MeasureToolModel::Scene MeasureToolModel::Compose() {
  Scene scene;
  // The mode is asked before the phase, because in line and angle modes the phase stays at
  // kSpacing. A press in bounds mode matches no branch and shows nothing until it becomes a drag.
  if (DrawsFigures()) {
    scene.current = Figure();
  } else if (phase_ == Phase::kDragging || phase_ == Phase::kBounds) {
    scene.current = Measure(MeasureKind::kBounds, bounds_);
  } else if (*mode_ == MeasureMode::kSpacing) {
    scene.current = Measure(MeasureKind::kSpacing, FindSpan(picture_, pointer_, *tolerance_));
  }
  if (scene.current) scene.bounds = BoundsOf(*scene.current);
  if (!note_.empty()) {
    // Without a label, an empty box placed at the pointer gives the note its position.
    const Rect under = scene.current && !scene.current->label.IsEmpty()
                           ? scene.current->label
                           : LabelBoxAt(pointer_, {}, picture_.Bounds());
    scene.note =
        MeasureNote{note_, NoteBoxUnder(under, window_.TextSize(note_), picture_.Bounds())};
  }
  return scene;
}

// Repaints what the measurement and the note covered and what they cover now, where anything
// of them changed.
void MeasureToolModel::Refresh() {
  if (phase_ == Phase::kClosed) return;
  Scene next = Compose();
  if (next == scene_) return;
  if (scene_.current && next.current) {
    InvalidateAll(ChangedAreas(*scene_.current, *next.current));
  } else {
    if (scene_.current) InvalidateAll(AreasOf(*scene_.current));
    if (next.current) InvalidateAll(AreasOf(*next.current));
  }
  // The old box is invalidated before the scene is replaced and the new one after, so a note that
  // moves leaves no trace.
  if (scene_.note) window_.Invalidate(scene_.note->box);
  scene_ = std::move(next);
  if (scene_.note) window_.Invalidate(scene_.note->box);
}

void MeasureToolModel::InvalidateAll(const std::vector<Rect>& areas) {
  for (const Rect& area : areas) window_.Invalidate(area);
}

void MeasureToolModel::Paint(Canvas& canvas, const Rect& clip) const {
  if (phase_ == Phase::kClosed) return;
  // Later drawing covers earlier: the bar lies lowest, then the kept measurements, the current one
  // and the note.
  if (Touches(bar_.Box(), clip)) bar_.Paint(canvas, *mode_);
  for (size_t i = 0; i < kept_.Items().size(); ++i) {
    if (Touches(keptBounds_[i], clip)) PaintMeasurement(canvas, kept_.Items()[i], kKeptColor);
  }
  if (scene_.current && Touches(scene_.bounds, clip)) {
    PaintMeasurement(canvas, *scene_.current, kBeamColor);
  }
  if (scene_.note && Touches(scene_.note->box, clip)) PaintNote(canvas, *scene_.note);
}

}  // namespace core
