#include "core/ruler/ruler_model.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/base/guard.h"
#include "core/ruler/ruler_layout.h"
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

// What a click on each label does, by RulerLabel: "Spanlet" opens About, "Exit" closes the
// ruler, and both "Minimize" and the length readout hide it.
constexpr Command kLabelCommands[] = {Command::kShowAbout, Command::kExit, Command::kHideToTray,
                                      Command::kHideToTray};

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

RulerModel::RulerModel(RulerWindow& window, LoupeWindow& loupeWindow,
                       MeasureToolWindow& toolWindow, Screen& screen, const RulerControls& controls)
    : window_(window),
      toolWindow_(toolWindow),
      screen_(screen),
      controls_(controls),
      look_(window),
      measure_(window,
               [this] {
                 return RulerSpot{window_.Bounds(), direction_, window_.RulerWorkArea()};
               }),
      overlay_(window, *this, measure_, screen),
      loupe_(loupeWindow, screen, window, *this),
      tool_(toolWindow, window) {
  const Rect b = window_.Bounds();
  lastSize_ = {b.Width(), b.Height()};
  BindControls();
}

// Whatever a handler did, and however it ended, the check marks that follow the ruler's state
// show it.
template <typename Handler>
bool RulerModel::Guard(Handler&& handler) noexcept {
  const auto report = [this](const std::string& text) { window_.ShowErrorBox(text); };
  const bool done = Guarded(handler, report);
  Guarded([this] { RefreshChecks(); }, report);
  return done;
}

// Every label reports its clicks and the pointer coming and going.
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
    if (look_.Start()) RepaintFace();
    ApplyDirection();
    // The items that name the orientation and the style as read; a byte that names no
    // orientation leaves the menu as made.
    if (IsNamedDirection(direction_)) CheckItem(Command::kFlip, direction_);
    CheckItem(Command::kChooseStyle, look_.ShownStyleIndex());
    look_.ShowOpacity();
    loupe_.Start();
    overlay_.RulerAtRest();
    HoldShortcuts();
  });
}

void RulerModel::ReadSettings() {
  const FileBytes file = window_.ReadSettingsFile();
  const IniDocument doc = IniDocument::Parse(DecodeText(file.bytes).text);
  const Rect workArea = window_.PrimaryWorkArea();
  const Rect b = window_.Bounds();
  const Settings s = core::ReadSettings(doc, {workArea.Width(), workArea.Height(), b.Width(),
                                              b.Height(), workArea.left, workArea.top});
  window_.SetBounds(s.left, s.top, b.Width(), b.Height());
  rulerWidth_ = s.rulerWidth;
  rulerHeight_ = s.rulerHeight;
  direction_ = s.direction;
  look_.LoadStyleIndex(s.styleIndex);
  for (SettingsPart* part : parts_) part->ReadSettings(doc);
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
  core::WriteSettings(doc,
                      {look_.StyleIndex(), b.left, b.top, rulerWidth_, rulerHeight_, direction_});
  for (const SettingsPart* part : parts_) part->WriteSettings(doc);
  if (!window_.ReplaceSettingsFile(EncodeText(doc.Serialize(), text.encoding))) {
    throw std::runtime_error(failure);
  }
}

// --- Orientation, size and painting ----------------------------------------------------------

void RulerModel::ApplyDirection() {
  LayOut(rulerWidth_, rulerHeight_);
  // A size change repaints only what it uncovers; the whole face changes, so paint it now.
  RepaintFace();
  window_.Repaint();
  ChangedOnScreen();
}

void RulerModel::Turn() {
  overlay_.Turning();
  const Rect b = window_.Bounds();
  Orientation o{direction_, rulerWidth_, rulerHeight_};
  Flip(o, b.Width(), b.Height());
  direction_ = o.direction;
  rulerWidth_ = o.rulerWidth;
  rulerHeight_ = o.rulerHeight;
  ApplyDirection();
}

int32_t RulerModel::RememberedLength() const {
  return LiesHorizontally(direction_) ? rulerWidth_ : rulerHeight_;
}

void RulerModel::RepaintFace() {
  const Rect b = window_.Bounds();
  window_.Invalidate({0, 0, b.Width(), b.Height()});
}

// The unit, or the size of one, changed: the readout and the whole face with it.
void RulerModel::Regraduate() {
  UpdateReadout();
  RepaintFace();
}

// A note, while one stands; while there are marks, a span between them; else the ruler's length.
void RulerModel::UpdateReadout() {
  const ScaleFace face = Face();
  std::optional<std::string> own = note_ ? note_ : overlay_.Span(face);
  look_.ReadoutShowsOwnText(own.has_value());
  overlay_.InvalidatePointerMarker();
  ShowReadout(controls_.readout, own.value_or(measure_.LengthText(face)), direction_, readoutBox_,
              face.width - kNumberOffsetVertical - NumberColumnWidth(window_.FaceCanvas(), face));
  overlay_.InvalidatePointerMarker();
}

std::vector<Rect> RulerModel::Labels() const {
  return {controls_.about.BoundsRect(), controls_.minimize.BoundsRect(),
          controls_.exit.BoundsRect(), controls_.readout.BoundsRect()};
}

void RulerModel::Resized() {
  Guard([this] {
    const Rect b = window_.Bounds();
    const Size now{b.Width(), b.Height()};
    const int32_t oldLength = AlongRuler(direction_, lastSize_.width, lastSize_.height);
    lastSize_ = now;
    // Where the window system has not moved them already; moving again changes nothing.
    for (Control* c : {&controls_.exit, &controls_.minimize, &controls_.grip, &controls_.readout}) {
      c->ClientResized(now);
    }
    const bool wholeFace = overlay_.Resized(oldLength);
    UpdateReadout();
    const ScaleFace face = Face();
    if (wholeFace || (measure_.LengthChangesFace() && RulerLength(face) != oldLength)) {
      RepaintFace();
    } else if (!measure_.LengthChangesFace()) {
      // The window system repaints what the window gained; the numbers near the old end need it
      // too.
      window_.Invalidate(StaleBandAfterLengthChange(window_.FaceCanvas(), face, oldLength));
    }
    ChangedOnScreen();
  });
}

void RulerModel::Moved() {
  Guard([this] {
    if (measure_.MonitorChanged()) Regraduate();
    ChangedOnScreen();
  });
}

// The ruler moved, turned or changed its length, perhaps under a pointer that did not move:
// where the pointer is along it is asked anew, for the marker, the span and the loupe; an open
// calibration dialog follows the ruler too. A flip reaches here even where the window kept its
// size.
void RulerModel::ChangedOnScreen() {
  PointerFromScreen();
  loupe_.RulerChanged();
  measure_.RulerChanged();
  if (overlay_.SnapsToEdges()) window_.SetTimer(TimerId::kSnapRest, kSnapRestMs);
}

void RulerModel::PointerFromScreen() {
  const Point at = screen_.PointerPosition();
  const Rect b = window_.Bounds();
  if (shown_ && b.Contains(at)) {
    overlay_.PointerMoved({at.x - b.left, at.y - b.top});
  } else {
    overlay_.PointerLeft();
  }
}

void RulerModel::ControlsRescaled() {
  Guard([this] {
    const Rect b = window_.Bounds();
    LayOut(b.Width(), b.Height());
  });
}

// Sizes the window and places the controls; the readout then says what it says in its new box.
void RulerModel::LayOut(int32_t rulerWidth, int32_t rulerHeight) {
  LayoutView layout(window_);
  LayOutRuler(layout, controls_, direction_, rulerWidth, rulerHeight);
  readoutBox_ = {controls_.readout.Width(), controls_.readout.Height()};
  UpdateReadout();
}

ScaleFace RulerModel::Face() const {
  const Rect b = window_.Bounds();
  ScaleFace face{direction_, b.Width(), b.Height(), look_.Colors()};
  measure_.Graduate(face);
  return face;
}

void RulerModel::Paint(std::optional<Rect> clip) {
  Guard([&] {
    measure_.Painting();
    const ScaleFace face = Face();
    PaintScale(window_.FaceCanvas(), face, clip);
    overlay_.Paint(window_.FaceCanvas(), face, clip);
  });
}

// --- The pointer, the loupe and the wheel ----------------------------------------------------

void RulerModel::PointerMoved(Point client) {
  Guard([&] { overlay_.PointerMoved(client); });
}

void RulerModel::PointerLeft() {
  Guard([&] { overlay_.PointerLeft(); });
}

void RulerModel::LoupePointerMoved(Point screen) {
  Guard([&] { loupe_.PointerMoved(screen); });
}

void RulerModel::WheelTurned(int32_t notches) {
  Guard([&] { loupe_.ZoomBy(notches); });
}

std::optional<RulerArea> RulerModel::RulerOnScreen() const {
  if (!shown_) return std::nullopt;
  return RulerArea{window_.Bounds(), LiesHorizontally(direction_)};
}

// A point's offset from the ruler's zero along the ruler: the pointer may be anywhere on the
// screen.
std::string RulerModel::PlaceAlongRuler(Point screen) const {
  const Rect b = window_.Bounds();
  const int64_t along =
      LiesHorizontally(direction_) ? int64_t{screen.x} - b.left : int64_t{screen.y} - b.top;
  return measure_.PlaceText(Face(), along);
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

void RulerModel::Snap(Command side) {
  const Rect b = window_.Bounds();
  const Point p =
      SnapPosition(side, {b.left, b.top}, {b.Width(), b.Height()}, window_.RulerWorkArea());
  window_.SetBounds(p.x, p.y, b.Width(), b.Height());
}

void RulerModel::KeyDown(Key key, KeyModifiers modifiers) {
  Guard([&] {
    const KeyDownAction action = DecideKeyDown(key, modifiers, direction_);
    if (action.command != Command::kNone) RunRow(*RowForKey(key, modifiers), {.key = action});
  });
}

void RulerModel::CharacterTyped(char ch) {
  Guard([&] {
    const CommandRow* row = RowForCharacter(ch);
    if (row) RunRow(*row, {});
  });
}

void RulerModel::AltCharacterTyped(char ch) {
  Guard([&] {
    const CommandRow* row = RowForCharacter(ch, true);
    if (row) RunRow(*row, {});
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
    window_.StartResize(LiesHorizontally(direction_) ? ResizeEdge::kRight : ResizeEdge::kBottom);
  });
}

// --- Tray, About, labels -------------------------------------------------------------------

void RulerModel::GoToTray() {
  // The ruler hides only once its way back is in place.
  if (!window_.SetTrayIconVisible(true)) {
    throw std::runtime_error("Cannot create shell notification icon");
  }
  window_.Hide();
  shown_ = false;
  loupe_.RulerShown(false);
  overlay_.PointerLeft();
  measure_.RulerShown(false);
}

void RulerModel::Requested(OutsideRequest request) {
  Guard([this, request] { Answer(request); });
}

void RulerModel::ShowFromTray() {
  Guard([this] {
    window_.Show();
    shown_ = true;
    loupe_.RulerShown(true);
    measure_.RulerShown(true);
    if (!window_.SetTrayIconVisible(false)) {
      throw std::runtime_error("Cannot remove shell notification icon");
    }
  });
}

// The About window opens in the middle of the monitor that holds the ruler, where the user is
// looking.
void RulerModel::OpenAbout() {
  window_.ShowAbout(window_.RulerMonitor());
}

// A mark goes where the pointer is now; where there is nowhere for one to go, a note says why.
void RulerModel::AddMark(bool atPointer) {
  PointerFromScreen();
  if (const std::optional<std::string_view> refused = overlay_.AddMark(atPointer)) {
    ShowNote(*refused);
  }
}

void RulerModel::ShowNote(std::string_view note) {
  note_ = std::string(note);
  window_.SetTimer(TimerId::kReadoutNote, kNoteMs);
  UpdateReadout();
}

void RulerModel::MeasureToolInput(const MeasureToolEvent& event) {
  Guard([&] { HandToMeasureTool(event); });
}

void RulerModel::TimerElapsed(TimerId id) {
  Guard([&] {
    switch (id) {
      case TimerId::kLoupeRefresh:
        loupe_.Refresh();
        return;
      case TimerId::kReadoutNote:
        window_.SetTimer(TimerId::kReadoutNote, 0);
        note_.reset();
        UpdateReadout();
        return;
      case TimerId::kMeasureNote:
        tool_.TimerElapsed(id);
        return;
      case TimerId::kSnapRest:
        window_.SetTimer(TimerId::kSnapRest, 0);
        overlay_.RulerAtRest();
        return;
    }
  });
}

void RulerModel::MenuOpened(bool open) {
  Guard([&] { loupe_.MenuOpen(open); });
}

void RulerModel::LabelClicked(RulerLabel label) {
  Run(kLabelCommands[static_cast<size_t>(label)]);
}

void RulerModel::LabelHovered(RulerLabel label, bool pointerOver) {
  Guard([&] { look_.LabelHovered(label, pointerOver); });
}

// --- Commands and the popup menu -------------------------------------------------------------

void RulerModel::Run(Command command, int32_t tag) {
  Guard([&] { RunRow(RowOf(command), {.tag = tag}); });
}

void RulerModel::RunRow(const CommandRow& row, CommandArgs args) {
  args.command = row.id;
  if (row.run) row.run(*this, args);
}

void RulerModel::RefreshChecks() {
  if (menu_.Follow(*this)) window_.MenuChanged();
}

void RulerModel::CheckItem(Command command, int32_t tag) {
  menu_.Check(command, tag);
  window_.MenuChanged();
}

void RulerModel::MenuItemChosen(int32_t position) {
  Guard([&] {
    if (!menu_.Choose(position)) return;
    window_.MenuChanged();
    RunRow(menu_.RowAt(position), {.tag = menu_.Items().Item(position).tag});
  });
}

}  // namespace core
