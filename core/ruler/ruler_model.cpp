#include "core/ruler/ruler_model.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/base/guard.h"
#include "core/measure/calibration_dialog.h"
#include "core/measure/graduation.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings.h"
#include "core/text/text_encoding.h"

namespace core {
namespace {

// The layout's view of the ruler window: setting one length keeps the top-left corner and the
// other length.
class LayoutView : public LayoutWindow {
 public:
  explicit LayoutView(RulerWindow& window) : window_(window) {}
  int32_t Width() const override { return window_.Bounds().Width(); }
  int32_t Height() const override { return window_.Bounds().Height(); }
  void SetWidth(int32_t width) override {
    const Rect b = window_.Bounds();
    window_.SetBounds(b.left, b.top, width, b.Height());
  }
  void SetHeight(int32_t height) override {
    const Rect b = window_.Bounds();
    window_.SetBounds(b.left, b.top, b.Width(), height);
  }

 private:
  RulerWindow& window_;
};

// An item of the submenu that the item before it opens.
MenuItemModel InSubmenu(MenuItemModel m) {
  m.level = 1;
  return m;
}

MenuItemModel Item(std::string caption, uint8_t group, bool radio = false, bool autoCheck = false,
                   bool checked = false) {
  MenuItemModel m;
  m.caption = std::move(caption);
  m.groupIndex = group;
  m.radioItem = radio;
  m.autoCheck = autoCheck;
  m.checked = checked;
  return m;
}

size_t IndexOf(RulerLabel label) {
  return static_cast<size_t>(label);
}

// What a click on each label does, by RulerLabel: "Spanlet" opens About, "Exit" closes the
// ruler, and both "Minimize" and the length readout hide it.
constexpr RulerModel::Command kLabelCommands[] = {
    RulerModel::Command::kShowAbout, RulerModel::Command::kExit, RulerModel::Command::kHideToTray,
    RulerModel::Command::kHideToTray};

// What each menu entry does.
RulerModel::Command CommandOf(RulerMenuEntry entry) {
  using Command = RulerModel::Command;
  switch (entry) {
    case RulerMenuEntry::kUnit:
      return Command::kChooseUnit;
    case RulerMenuEntry::kCalibrate:
      return Command::kCalibrate;
    case RulerMenuEntry::kPointerMarker:
      return Command::kTogglePointerMarker;
    case RulerMenuEntry::kClearMarks:
      return Command::kClearMarks;
    case RulerMenuEntry::kGuides:
      return Command::kChooseGuides;
    case RulerMenuEntry::kOpacityLevel:
      return Command::kChooseOpacity;
    case RulerMenuEntry::kLoupe:
      return Command::kToggleLoupe;
    case RulerMenuEntry::kHorizontal:  // both orientation items flip
    case RulerMenuEntry::kVertical:
      return Command::kFlip;
    case RulerMenuEntry::kFirstStyle:  // every style item, told apart by its tag
    case RulerMenuEntry::kStyle:
      return Command::kChooseStyle;
    case RulerMenuEntry::kAbout:
      return Command::kShowAbout;
    case RulerMenuEntry::kHideToTray:
      return Command::kHideToTray;
    case RulerMenuEntry::kExit:
      return Command::kExit;
    case RulerMenuEntry::kSeparator:
    case RulerMenuEntry::kMarksAndGuides:  // submenus open; they run nothing
    case RulerMenuEntry::kOpacity:
      break;
  }
  return Command::kNone;
}

// Coordinates stay within 32 bits whatever a window system reports.
int32_t Offset(int32_t value, int32_t delta) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(value) + delta, INT32_MIN, INT32_MAX));
}

// A length after a resize step: within the ruler's bounds, but a length that a hand-edited file
// put outside them is never pushed further out.
int32_t SteppedLength(int32_t length, int32_t delta) {
  const int64_t wanted = static_cast<int64_t>(length) + delta;
  const int64_t lo = std::min<int64_t>(kMinRulerLength, length);
  const int64_t hi = std::max<int64_t>(kMaxRulerLength, length);
  return static_cast<int32_t>(std::clamp(wanted, lo, hi));
}

}  // namespace

RulerModel::RulerModel(RulerWindow& window, const RulerControls& controls)
    : window_(window),
      controls_(controls),
      loupe_(window, [this](Point screen) { return PlaceAlongRuler(screen); }) {
  const Rect b = window_.Bounds();
  lastSize_ = {b.Width(), b.Height()};
  LoadMenu();
  BindControls();
}

template <typename Handler>
bool RulerModel::Guard(Handler&& handler) noexcept {
  return Guarded(handler, [this](const std::string& text) { window_.ShowErrorBox(text); });
}

// Every label reports its clicks and the pointer coming and going; what each does is decided
// in `RunLabelCommand` and `LabelHovered`.
void RulerModel::BindControls() {
  for (const RulerLabel label : kAllRulerLabels) {
    Control& c = controls_.Label(label);
    c.OnClick = [this, label] { LabelClicked(label); };
    c.OnMouseEnter = [this, label] { LabelHovered(label, true); };
    c.OnMouseLeave = [this, label] { LabelHovered(label, false); };
  }
  controls_.grip.OnMouseDown = [this](TMouseButton button) { GripPressed(button); };
}

// --- Start and end -----------------------------------------------------------------------

void RulerModel::Start() {
  Guard([this] {
    ReadSettings();
    // The unit items stand first, in the order of `kAllUnits`.
    menu_.SetChecked(static_cast<int32_t>(unit_), true);
    BuildStyles();
    ApplyStyle(styleIndex_);
    ApplyDirection();
    SetChecked(direction_ == rdVertical ? RulerMenuEntry::kVertical : RulerMenuEntry::kHorizontal,
               true);
    // A style index that a hand-edited file took outside the table shows the first style.
    CheckStyleItem(IsStyleIndexInTable(styles_, styleIndex_) ? styleIndex_ : 0);
    CheckEntry(RulerMenuEntry::kGuides, static_cast<int32_t>(guides_));
    CheckEntry(RulerMenuEntry::kOpacityLevel, opacity_);
    if (markerShown_) SetChecked(RulerMenuEntry::kPointerMarker, true);
    if (opacity_ != 100) window_.SetOpacity(opacity_);
    if (loupe_.On()) SetChecked(RulerMenuEntry::kLoupe, true);
    loupe_.Start();
  });
}

void RulerModel::ReadSettings() {
  const FileBytes file = window_.ReadSettingsFile();
  const IniDocument doc = IniDocument::Parse(DecodeText(file.bytes).text);
  const Rect workArea = window_.PrimaryWorkArea();
  const Rect b = window_.Bounds();
  const Settings s = core::ReadSettings(doc, {workArea.Width(), workArea.Height(), b.Width(),
                                              b.Height(), workArea.left, workArea.top});
  styleIndex_ = s.styleIndex;
  window_.SetBounds(s.left, s.top, b.Width(), b.Height());
  rulerWidth_ = s.rulerWidth;
  rulerHeight_ = s.rulerHeight;
  direction_ = s.direction;
  unit_ = ReadUnit(doc);
  settingsAtStart_ = doc;
  ReadOverlaySettings(doc);
  loupe_.ReadSettings(doc);
}

bool RulerModel::CloseRequested() {
  return Guard([this] { WriteSettings(); });
}

void RulerModel::EndSession() {
  // Nobody is left to tell of a failure.
  Guarded([this] { WriteSettings(); }, [](const std::string&) {});
}

void RulerModel::WriteSettings() {
  const Rect b = window_.Bounds();
  Orientation o{direction_, rulerWidth_, rulerHeight_};
  TakeLiveLength(o, b.Width(), b.Height());
  rulerWidth_ = o.rulerWidth;
  rulerHeight_ = o.rulerHeight;

  const std::string failure = "Unable to write to " + window_.SettingsFileName();
  // Start from the file as it is now, so every line that is not ours survives. A file that
  // exists but cannot be read must not be replaced by one that lost those lines.
  const FileBytes file = window_.ReadSettingsFile();
  if (file.status == FileBytes::Status::kUnreadable) throw std::runtime_error(failure);
  // A file saved as "Unicode" stays so.
  const DecodedText text = DecodeText(file.bytes);
  IniDocument doc = IniDocument::Parse(text.text);
  core::WriteSettings(doc, {styleIndex_, b.left, b.top, rulerWidth_, rulerHeight_, direction_});
  // The new keys only once the user has touched them: a file without them stays so.
  if (unitChosen_) WriteUnit(doc, unit_);
  for (const auto& [monitor, pixelsPerMetre] : calibrationsMade_) {
    WriteCalibration(doc, monitor, pixelsPerMetre);
  }
  WriteOverlaySettings(doc);
  loupe_.WriteSettings(doc);
  if (!window_.ReplaceSettingsFile(EncodeText(doc.Serialize(), text.encoding))) {
    throw std::runtime_error(failure);
  }
}

// --- Styles --------------------------------------------------------------------------------

void RulerModel::BuildStyles() {
  styles_ = BuiltInStyles();
  const int32_t first = PositionOf(RulerMenuEntry::kFirstStyle);
  const uint8_t group = menu_.Item(first).groupIndex;
  for (size_t i = 1; i < styles_.size(); ++i) {
    MenuItemModel m = Item(StyleMenuCaption(styles_[i]), group, true, true);
    m.tag = static_cast<int32_t>(i);
    InsertMenuItem(first + static_cast<int32_t>(i), RulerMenuEntry::kStyle, std::move(m));
  }
  window_.MenuChanged();
}

void RulerModel::ApplyStyle(int32_t index) {
  const StyleColors colors = StyleForIndex(styles_, index).Colors;
  const bool changed = !(colors == colors_);
  colors_ = colors;
  // A label under the pointer stays underlined; it shows the hover colour again once the
  // pointer leaves and comes back.
  for (const RulerLabel label : kAllRulerLabels) {
    SetLabelFont(label, {colors_.LabelColor, labelFonts_[IndexOf(label)].underline});
  }
  if (changed) {
    const Rect b = window_.Bounds();
    window_.Invalidate({0, 0, b.Width(), b.Height()});
  }
}

void RulerModel::SetStyle(int32_t index) {
  styleIndex_ = index;
  ApplyStyle(styleIndex_);
}

void RulerModel::NextStyle() {
  styleIndex_ = NextStyleIndex(styleIndex_, static_cast<int32_t>(styles_.size()) - 1);
  CheckStyleItem(styleIndex_);
  ApplyStyle(styleIndex_);
}

void RulerModel::ChooseStyle(int32_t index) {
  Guard([&] { SetStyle(index); });
}

// --- Orientation and painting --------------------------------------------------------------

void RulerModel::ApplyDirection() {
  LayoutView layout(window_);
  LayOutRuler(layout, controls_, direction_, rulerWidth_, rulerHeight_);
  UpdateReadout();
  // A size change repaints only what it uncovers; the whole face changes, so paint it now.
  RepaintFace();
  window_.Repaint();
}

void RulerModel::RepaintFace() {
  const Rect b = window_.Bounds();
  window_.Invalidate({0, 0, b.Width(), b.Height()});
}

// While there are marks, the readout measures from the last one to the pointer, or between the
// last two (from the ruler's zero to the only one) when the pointer is away.
void RulerModel::UpdateReadout() {
  const ScaleFace face = Face();
  if (marks_.empty()) {
    controls_.readout.SetCaption(ReadoutText(face.unit, face.pixelsPerUnit, RulerLength(face)));
    return;
  }
  const int64_t from = pointer_ || marks_.size() < 2 ? marks_.back() : marks_[marks_.size() - 2];
  const int64_t to = pointer_ ? *pointer_ : marks_.size() < 2 ? 0 : marks_.back();
  controls_.readout.SetCaption(std::string(kDistanceSign) +
                               DistanceText(face.unit, face.pixelsPerUnit, to - from));
}

void RulerModel::TurnOver() {
  // Marks are places along one orientation of the ruler.
  if (!marks_.empty()) {
    marks_.clear();
    marksTouched_ = true;
  }
  const Rect b = window_.Bounds();
  Orientation o{direction_, rulerWidth_, rulerHeight_};
  core::Flip(o, b.Width(), b.Height());
  direction_ = o.direction;
  rulerWidth_ = o.rulerWidth;
  rulerHeight_ = o.rulerHeight;
  ApplyDirection();
}

void RulerModel::Flip() {
  Guard([this] { TurnOver(); });
}

void RulerModel::Resized() {
  Guard([this] {
    const Rect b = window_.Bounds();
    const Size now{b.Width(), b.Height()};
    const Size before = lastSize_;
    lastSize_ = now;
    // Where the window system has not moved them already; moving again changes nothing.
    for (Control* c : {&controls_.exit, &controls_.minimize, &controls_.grip, &controls_.readout}) {
      c->ClientResized(now);
    }
    const int32_t oldLength = direction_ == rdHorizontal ? before.width : before.height;
    const int32_t newLength = RulerLength(Face());
    // Marks past a shorter ruler's end are gone.
    const auto off =
        std::remove_if(marks_.begin(), marks_.end(), [&](int32_t p) { return p > newLength; });
    if (off != marks_.end()) {
      marks_.erase(off, marks_.end());
      marksTouched_ = true;
    }
    UpdateReadout();
    if (guides_ != Guides::kNone && newLength != oldLength) {
      // The guides stand at fractions of the length: all of them move.
      RepaintFace();
      return;
    }
    if (unit_ != Unit::kPixels) {
      // Percents follow the length, and numbers thin out differently: all of the face changes.
      if (newLength != oldLength) RepaintFace();
      return;
    }
    // The window system repaints what the window gained; the numbers near the old end need it
    // too.
    window_.Invalidate(StaleBandAfterLengthChange(window_.FaceCanvas(), Face(), oldLength));
  });
}

void RulerModel::Moved() {
  Guard([this] {
    if (unit_ == Unit::kPixels) return;
    const MonitorFacts now = window_.RulerMonitorFacts();
    if (now == graduatedFor_) return;
    UpdateReadout();
    RepaintFace();
  });
}

void RulerModel::ControlsRescaled() {
  Guard([this] {
    const Rect b = window_.Bounds();
    LayoutView layout(window_);
    LayOutRuler(layout, controls_, direction_, b.Width(), b.Height());
  });
}

ScaleFace RulerModel::Face() const {
  const Rect b = window_.Bounds();
  ScaleFace face{direction_, b.Width(), b.Height(), colors_};
  if (unit_ == Unit::kPixels) return face;
  const MonitorFacts monitor = window_.RulerMonitorFacts();
  face.unit = unit_;
  face.pixelsPerUnit = PixelsPerUnit(unit_, monitor, CalibrationOf(monitor), RulerLength(face));
  return face;
}

std::optional<int32_t> RulerModel::CalibrationOf(const MonitorFacts& monitor) const {
  const auto made = calibrationsMade_.find(CalibrationKey(monitor.id));
  if (made != calibrationsMade_.end()) return made->second;
  return ReadCalibration(settingsAtStart_, monitor.id);
}

void RulerModel::Paint(std::optional<Rect> clip) {
  Guard([&] {
    if (unit_ != Unit::kPixels) graduatedFor_ = window_.RulerMonitorFacts();
    const ScaleFace face = Face();
    PaintScale(window_.FaceCanvas(), face, clip);
    PaintOverlay(window_.FaceCanvas(), face, CurrentOverlay(), clip);
  });
}

// --- Marks, guides, the pointer marker and opacity -------------------------------------------

Overlay RulerModel::CurrentOverlay() const {
  Overlay o;
  o.marks = marks_;
  o.guides = guides_;
  if (markerShown_ && pointer_) {
    o.pointer = pointer_;
    o.pointerText = PointerText(Face());
  }
  return o;
}

// The pointer marker's text: the pointer's offset from the ruler's zero, in the ruler's unit.
std::string RulerModel::PointerText(const ScaleFace& face) const {
  return DistanceText(face.unit, face.pixelsPerUnit, pointer_.value_or(0));
}

void RulerModel::InvalidatePointerMarker() {
  if (!markerShown_ || !pointer_) return;
  const ScaleFace face = Face();
  window_.Invalidate(PointerMarkerArea(window_.FaceCanvas(), face, *pointer_, PointerText(face)));
}

void RulerModel::PointerMoved(Point client) {
  Guard([&] {
    const int32_t along = direction_ == rdHorizontal ? client.x : client.y;
    const int32_t position = std::clamp(along, 0, std::max(0, RulerLength(Face())));
    if (pointer_ == position) return;
    // Only the marker's old and new places are painted again.
    InvalidatePointerMarker();
    pointer_ = position;
    InvalidatePointerMarker();
    if (!marks_.empty()) UpdateReadout();
  });
}

void RulerModel::PointerLeft() {
  Guard([&] {
    if (!pointer_) return;
    InvalidatePointerMarker();
    pointer_.reset();
    if (!marks_.empty()) UpdateReadout();
  });
}

void RulerModel::AddMark() {
  Guard([this] { PinMark(); });
}

void RulerModel::RemoveLastMark() {
  Guard([this] { DropLastMark(); });
}

void RulerModel::ClearMarks() {
  Guard([this] { DropMarks(); });
}

// A mark goes where the pointer is; with the pointer elsewhere, or 16 marks in place, there is
// nowhere for one to go.
void RulerModel::PinMark() {
  if (!pointer_ || marks_.size() >= kMaxMarks) return;
  marks_.push_back(*pointer_);
  window_.Invalidate(LineAcrossFace(Face(), *pointer_));
  MarksChanged();
}

void RulerModel::DropLastMark() {
  if (marks_.empty()) return;
  window_.Invalidate(LineAcrossFace(Face(), marks_.back()));
  marks_.pop_back();
  MarksChanged();
}

void RulerModel::DropMarks() {
  if (marks_.empty()) return;
  const ScaleFace face = Face();
  for (const int32_t p : marks_) window_.Invalidate(LineAcrossFace(face, p));
  marks_.clear();
  MarksChanged();
}

void RulerModel::MarksChanged() {
  marksTouched_ = true;
  UpdateReadout();
}

void RulerModel::ChooseGuides(Guides guides) {
  Guard([&] { SetGuides(guides); });
}

void RulerModel::SetGuides(Guides guides) {
  if (guides == guides_) return;
  const ScaleFace face = Face();
  for (const int32_t p : GuidePositions(guides_, RulerLength(face))) {
    window_.Invalidate(LineAcrossFace(face, p));
  }
  guides_ = guides;
  guidesTouched_ = true;
  CheckEntry(RulerMenuEntry::kGuides, static_cast<int32_t>(guides_));
  for (const int32_t p : GuidePositions(guides_, RulerLength(face))) {
    window_.Invalidate(LineAcrossFace(face, p));
  }
}

void RulerModel::ChooseOpacity(int32_t percent) {
  Guard([&] { SetOpacity(percent); });
}

void RulerModel::SetOpacity(int32_t percent) {
  percent = NearestOpacityLevel(percent);
  if (percent == opacity_) return;
  opacity_ = percent;
  opacityTouched_ = true;
  CheckEntry(RulerMenuEntry::kOpacityLevel, opacity_);
  window_.SetOpacity(opacity_);
}

void RulerModel::SetPointerMarker(bool shown) {
  if (!shown) InvalidatePointerMarker();
  markerShown_ = shown;
  markerTouched_ = true;
  SetChecked(RulerMenuEntry::kPointerMarker, shown);
  InvalidatePointerMarker();
}

// Checks the item of `entry` whose tag is `tag` (the radio rule clears the rest of its group).
void RulerModel::CheckEntry(RulerMenuEntry entry, int32_t tag) {
  for (int32_t i = 0; i < menu_.Count(); ++i) {
    if (entries_[static_cast<size_t>(i)] == entry && menu_.Item(i).tag == tag) {
      menu_.SetChecked(i, true);
      window_.MenuChanged();
      return;
    }
  }
}

void RulerModel::ReadOverlaySettings(const IniDocument& doc) {
  const int32_t length = direction_ == rdHorizontal ? rulerWidth_ : rulerHeight_;
  marks_ = ReadMarks(doc, direction_, length);
  guides_ = ReadGuides(doc);
  opacity_ = ReadOpacity(doc);
  markerShown_ = ReadPointerMarker(doc);
}

// The keys of what the user touched only: a file without them stays so.
void RulerModel::WriteOverlaySettings(IniDocument& doc) const {
  if (marksTouched_) WriteMarks(doc, direction_, marks_);
  if (guidesTouched_) WriteGuides(doc, guides_);
  if (opacityTouched_) WriteOpacity(doc, opacity_);
  if (markerTouched_) WritePointerMarker(doc, markerShown_);
}

// --- The loupe ----------------------------------------------------------------------------

void RulerModel::ToggleLoupe() {
  Guard([this] { SetLoupe(!loupe_.On()); });
}

// The menu item's check mark follows the loupe, however it was turned.
void RulerModel::SetLoupe(bool on) {
  loupe_.SetOn(on);
  SetChecked(RulerMenuEntry::kLoupe, on);
}

void RulerModel::LoupePointerMoved(Point screen) {
  Guard([&] { loupe_.PointerMoved(screen); });
}

void RulerModel::WheelTurned(int32_t notches) {
  Guard([&] { loupe_.ZoomBy(notches); });
}

// A point's offset from the ruler's zero along the ruler, in its unit, signed: the pointer may
// be anywhere on the screen.
std::string RulerModel::PlaceAlongRuler(Point screen) const {
  const Rect b = window_.Bounds();
  const int64_t along =
      direction_ == rdHorizontal ? int64_t{screen.x} - b.left : int64_t{screen.y} - b.top;
  const ScaleFace face = Face();
  std::string text = DistanceText(face.unit, face.pixelsPerUnit, along);
  if (face.unit == Unit::kPixels) text += " px";
  return along < 0 ? "-" + text : text;
}

// --- Units ---------------------------------------------------------------------------------

void RulerModel::ChooseUnit(Unit unit) {
  Guard([&] { SetUnit(unit); });
}

// The unit items stand first in the menu, in the order of `kAllUnits`.
void RulerModel::SetUnit(Unit unit) {
  if (unit == unit_) return;
  unit_ = unit;
  unitChosen_ = true;
  menu_.SetChecked(static_cast<int32_t>(unit), true);
  window_.MenuChanged();
  UpdateReadout();
  RepaintFace();
}

void RulerModel::Calibrate() {
  Guard([this] { AskForCalibration(); });
}

void RulerModel::AskForCalibration() {
  const ScaleFace face = Face();
  const int32_t length = RulerLength(face);
  const std::optional<RealLength> answer = window_.AskRealLength(
      length, unit_ == Unit::kInches ? LengthUnit::kInches : LengthUnit::kCentimeters);
  if (!answer) return;
  const std::optional<int32_t> pixelsPerMetre = CalibrationFor(length, answer->text, answer->unit);
  if (!pixelsPerMetre) {
    throw std::runtime_error("The ruler cannot be " + answer->text + " " +
                             CalibrationUnitName(answer->unit) + " long");
  }
  calibrationsMade_[CalibrationKey(window_.RulerMonitorFacts().id)] = *pixelsPerMetre;
  UpdateReadout();
  RepaintFace();
}

// --- Keyboard and mouse --------------------------------------------------------------------

void RulerModel::MoveBy(int32_t dx, int32_t dy) {
  const Rect b = window_.Bounds();
  window_.SetBounds(Offset(b.left, dx), Offset(b.top, dy), b.Width(), b.Height());
}

void RulerModel::ResizeBy(int32_t dwidth, int32_t dheight) {
  const Rect b = window_.Bounds();
  const int32_t width = dwidth != 0 ? SteppedLength(b.Width(), dwidth) : b.Width();
  const int32_t height = dheight != 0 ? SteppedLength(b.Height(), dheight) : b.Height();
  window_.SetBounds(b.left, b.top, width, height);
}

void RulerModel::Snap(CharacterAction action) {
  const Rect b = window_.Bounds();
  const Point p =
      SnapPosition(action, {b.left, b.top}, {b.Width(), b.Height()}, window_.RulerWorkArea());
  window_.SetBounds(p.x, p.y, b.Width(), b.Height());
}

void RulerModel::KeyDown(Key key, KeyModifiers modifiers) {
  Guard([&] {
    const KeyDownAction a = DecideKeyDown(key, modifiers, direction_);
    switch (a.command) {
      case KeyDownCommand::kMove:
        MoveBy(a.dx, a.dy);
        break;
      case KeyDownCommand::kResize:
        ResizeBy(a.dwidth, a.dheight);
        break;
      case KeyDownCommand::kHideToTray:
        GoToTray();
        break;
      case KeyDownCommand::kShowAbout:
        OpenAbout();
        break;
      case KeyDownCommand::kRemoveLastMark:
        DropLastMark();
        break;
      case KeyDownCommand::kClearMarks:
        DropMarks();
        break;
      case KeyDownCommand::kNone:
        break;
    }
  });
}

void RulerModel::CharacterTyped(char ch) {
  Guard([&] {
    const CharacterAction a = DecideCharacter(ch);
    switch (a) {
      case CharacterAction::kNone:
        return;
      case CharacterAction::kFlip:
        // The key follows the check marks, which agree with the orientation unless the menu
        // unchecked both.
        SetChecked(Checked(RulerMenuEntry::kHorizontal) ? RulerMenuEntry::kVertical
                                                        : RulerMenuEntry::kHorizontal,
                   true);
        TurnOver();
        return;
      case CharacterAction::kNextStyle:
        NextStyle();
        return;
      case CharacterAction::kNextUnit:
        SetUnit(NextUnit(unit_));
        return;
      case CharacterAction::kAddMark:
        PinMark();
        return;
      case CharacterAction::kNextGuides:
        SetGuides(NextGuides(guides_));
        return;
      case CharacterAction::kNextOpacity:
        SetOpacity(NextOpacity(opacity_));
        return;
      case CharacterAction::kToggleLoupe:
        SetLoupe(!loupe_.On());
        return;
      case CharacterAction::kZoomIn:
        loupe_.ZoomBy(1);
        return;
      case CharacterAction::kZoomOut:
        loupe_.ZoomBy(-1);
        return;
      case CharacterAction::kCopyColor:
        loupe_.CopyColor();
        return;
      case CharacterAction::kSnapTop:
      case CharacterAction::kSnapBottom:
      case CharacterAction::kSnapLeft:
      case CharacterAction::kSnapRight:
        Snap(a);
        return;
    }
  });
}

void RulerModel::FacePressed(TMouseButton button) {
  Guard([&] {
    if (button == TMouseButton::mbLeft) window_.StartMove();
  });
}

void RulerModel::GripPressed(TMouseButton button) {
  Guard([&] {
    if (button != TMouseButton::mbLeft) return;
    // Any direction byte other than horizontal lies vertically, and so resizes downwards.
    window_.StartResize(direction_ == rdHorizontal ? ResizeEdge::kRight : ResizeEdge::kBottom);
  });
}

// --- Menu, labels and notification icon ----------------------------------------------------

void RulerModel::GoToTray() {
  // The ruler hides only once its way back is in place.
  if (!window_.SetTrayIconVisible(true)) {
    throw std::runtime_error("Cannot create shell notification icon");
  }
  window_.Hide();
  loupe_.RulerShown(false);
}

void RulerModel::BackFromTray() {
  window_.Show();
  loupe_.RulerShown(true);
  if (!window_.SetTrayIconVisible(false)) {
    throw std::runtime_error("Cannot remove shell notification icon");
  }
}

void RulerModel::ShowAbout() {
  Guard([this] { OpenAbout(); });
}

// The About window opens in the middle of the monitor that holds the ruler, where the user is
// looking.
void RulerModel::OpenAbout() {
  window_.ShowAbout(window_.RulerMonitor());
}

void RulerModel::Exit() {
  Guard([this] { window_.Close(); });
}

void RulerModel::HideToTray() {
  Guard([this] { GoToTray(); });
}

void RulerModel::ShowFromTray() {
  Guard([this] { BackFromTray(); });
}

void RulerModel::LabelClicked(RulerLabel label) {
  Guard([&] { RunLabelCommand(label); });
}

void RulerModel::RunLabelCommand(RulerLabel label) {
  RunCommand(kLabelCommands[IndexOf(label)], 0);
}

void RulerModel::SetLabelFont(RulerLabel label, LabelFont font) {
  labelFonts_[IndexOf(label)] = font;
  window_.SetLabelFont(label, font);
}

LabelFont RulerModel::FontOf(RulerLabel label) const {
  return labelFonts_[IndexOf(label)];
}

// The three caption labels show that they can be clicked; the readout does not.
void RulerModel::LabelHovered(RulerLabel label, bool pointerOver) {
  if (label == RulerLabel::kReadout) return;
  Guard([&] {
    SetLabelFont(label, pointerOver ? LabelFont{colors_.LabelHoverColor, true}
                                    : LabelFont{colors_.LabelColor, false});
  });
}

// --- The popup menu ------------------------------------------------------------------------

void RulerModel::InsertMenuItem(int32_t position, RulerMenuEntry entry, MenuItemModel item) {
  menu_.Insert(position, std::move(item));
  entries_.insert(entries_.begin() + position, entry);
}

void RulerModel::LoadMenu() {
  using E = RulerMenuEntry;
  const auto add = [this](E entry, MenuItemModel item) {
    InsertMenuItem(menu_.Count(), entry, std::move(item));
  };
  const std::string separator(kMenuSeparator);
  for (const Unit unit : kAllUnits) {
    MenuItemModel item = Item(std::string(UnitCaption(unit)), 1, true, false, unit == unit_);
    item.tag = static_cast<int32_t>(unit);
    add(E::kUnit, std::move(item));
  }
  add(E::kCalibrate, Item("Calibrate...", 1));
  add(E::kSeparator, Item(separator, 1));
  add(E::kHorizontal, Item("Horizontal (H)", 2, true, true, true));
  add(E::kVertical, Item("Vertical (V)", 2, true, true, false));
  add(E::kSeparator, Item(separator, 3));
  add(E::kFirstStyle, Item("Default Style", 3, true, true, true));
  add(E::kSeparator, Item(separator, 3));
  MenuItemModel marks = Item("Marks and Guides", 3);
  marks.submenu = true;
  add(E::kMarksAndGuides, std::move(marks));
  add(E::kPointerMarker, InSubmenu(Item("Pointer Marker", 4)));
  add(E::kClearMarks, InSubmenu(Item("Clear Marks", 4)));
  add(E::kSeparator, InSubmenu(Item(separator, 4)));
  for (const Guides g : kAllGuides) {
    MenuItemModel item =
        InSubmenu(Item(std::string(GuidesCaption(g)), 5, true, false, g == Guides::kNone));
    item.tag = static_cast<int32_t>(g);
    add(E::kGuides, std::move(item));
  }
  MenuItemModel opacity = Item("Opacity", 3);
  opacity.submenu = true;
  add(E::kOpacity, std::move(opacity));
  for (const int32_t level : kOpacityLevels) {
    MenuItemModel item =
        InSubmenu(Item(std::to_string(level) + " %", 6, true, false, level == 100));
    item.tag = level;
    add(E::kOpacityLevel, std::move(item));
  }
  add(E::kLoupe, Item("Loupe", 3));
  add(E::kSeparator, Item(separator, 3));
  add(E::kAbout, Item("About", 3));
  add(E::kHideToTray, Item("Minimize To TrayBar", 3));
  add(E::kExit, Item("Exit", 3));
}

RulerMenuEntry RulerModel::MenuEntryAt(int32_t position) const {
  menu_.Item(position);  // throws for a position outside the menu
  return entries_[static_cast<size_t>(position)];
}

int32_t RulerModel::PositionOf(RulerMenuEntry entry) const {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end()) throw std::out_of_range("Menu item is gone");
  return static_cast<int32_t>(it - entries_.begin());
}

bool RulerModel::Checked(RulerMenuEntry entry) const {
  return menu_.Item(PositionOf(entry)).checked;
}

void RulerModel::SetChecked(RulerMenuEntry entry, bool checked) {
  menu_.SetChecked(PositionOf(entry), checked);
  window_.MenuChanged();
}

// The style items stand right after the first one, in the order of the style table.
void RulerModel::CheckStyleItem(int32_t index) {
  menu_.SetChecked(PositionOf(RulerMenuEntry::kFirstStyle) + index, true);
  window_.MenuChanged();
}

void RulerModel::MenuItemChosen(int32_t position) {
  Guard([&] {
    if (!menu_.Choose(position)) return;
    window_.MenuChanged();
    RunMenuCommand(position);
  });
}

void RulerModel::RunMenuCommand(int32_t position) {
  RunCommand(CommandOf(MenuEntryAt(position)), menu_.Item(position).tag);
}

// `tag` tells the style items apart.
void RulerModel::RunCommand(Command command, int32_t tag) {
  switch (command) {
    case Command::kFlip:
      TurnOver();
      return;
    case Command::kChooseStyle:
      SetStyle(tag);
      return;
    case Command::kChooseUnit:
      SetUnit(kAllUnits[static_cast<size_t>(tag)]);
      return;
    case Command::kCalibrate:
      AskForCalibration();
      return;
    case Command::kTogglePointerMarker:
      SetPointerMarker(!markerShown_);
      return;
    case Command::kClearMarks:
      DropMarks();
      return;
    case Command::kChooseGuides:
      SetGuides(kAllGuides[static_cast<size_t>(tag)]);
      return;
    case Command::kChooseOpacity:
      SetOpacity(tag);
      return;
    case Command::kToggleLoupe:
      SetLoupe(!loupe_.On());
      return;
    case Command::kShowAbout:
      OpenAbout();
      return;
    case Command::kHideToTray:
      GoToTray();
      return;
    case Command::kExit:
      window_.Close();
      return;
    case Command::kNone:
      return;
  }
}

}  // namespace core
