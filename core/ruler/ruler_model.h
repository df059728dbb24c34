#pragma once
// The ruler without a window system: its state (orientation, both remembered lengths, style,
// menu check marks) and every command, carried out against a `RulerWindow`. A front-end hands
// each event of its window system to the model as an intent (below) and implements
// `RulerWindow`; it decides nothing itself.
//
// A front-end makes its window and the controls (core/ruler/ruler_controls.h: `LoadRulerControls`
// after setting the labels' fonts), then the model over them, which binds the controls' events
// to itself (which label does what is the model's), then calls `Start` before the window is
// first shown. From then on it draws the labels and the grip from the controls' boxes,
// captions, alignment and cursor and from the label fonts the model asks for; shows `Menu()`
// when the popup menu opens; and hands on every other event below. Each of them runs inside
// the model's guard (core/base/guard.h): a failure is shown through `RulerWindow::ShowErrorBox` in
// the program's error text and the command ends there.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/look/style.h"
#include "core/loupe/loupe_model.h"
#include "core/measure/units.h"
#include "core/menu/keys.h"
#include "core/menu/menu_model.h"
#include "core/overlay/overlay.h"
#include "core/ruler/ruler_direction.h"
#include "core/ruler/ruler_layout.h"
#include "core/ruler/ruler_window.h"
#include "core/ruler/scale.h"
#include "core/settings/ini_document.h"

namespace core {

// Lengths that the grip and Shift with the arrow keys may give the ruler: long enough that the
// grip stays on the ruler and can be caught, short enough for every window system to hold. A
// length outside them can only come from a hand-edited settings file; the keys never push such
// a length further out.
constexpr int32_t kMinRulerLength = 20;
constexpr int32_t kMaxRulerLength = 32767;

// The popup menu's entries. The style items that `Start` adds after `kFirstStyle` (one per
// style after the first) are all `kStyle`.
enum class RulerMenuEntry : uint8_t {
  kUnit,  // every unit item, told apart by its tag (the unit's place in `kAllUnits`)
  kCalibrate,
  kSeparator,
  kHorizontal,
  kVertical,
  kFirstStyle,
  kStyle,
  kMarksAndGuides,  // the submenu of the pointer marker, the marks and the guides
  kPointerMarker,
  kClearMarks,
  kGuides,        // every guide item, told apart by its tag (the place in `kAllGuides`)
  kOpacity,       // the submenu of the opacity levels
  kOpacityLevel,  // told apart by its tag, the percent
  kLoupe,
  kAbout,
  kHideToTray,
  kExit,
};

class RulerModel {
 public:
  // What the menu's entries and the labels do.
  enum class Command : uint8_t {
    kNone,
    kFlip,
    kChooseStyle,
    kChooseUnit,
    kCalibrate,
    kTogglePointerMarker,
    kClearMarks,
    kChooseGuides,
    kChooseOpacity,
    kToggleLoupe,
    kShowAbout,
    kHideToTray,
    kExit
  };

  // The window and the controls outlive the model.
  RulerModel(RulerWindow& window, const RulerControls& controls);
  RulerModel(const RulerModel&) = delete;
  RulerModel& operator=(const RulerModel&) = delete;

  // --- Start and end.
  // Reads the settings file, makes the style items, applies the style and the orientation
  // (sizing the window and placing the controls), and sets the check marks.
  void Start();
  // The window is asked to close: takes the live length into the remembered one and replaces
  // the settings file. False (after the error box) when the file cannot be written: the close
  // is then abandoned.
  bool CloseRequested();
  // The session ends without a close request: saves the same way, telling nobody of a failure.
  void EndSession();

  // --- Window events.
  // The window's size changed (whatever changed it): controls follow their anchors, the readout
  // shows the new length, and the numbers near the old end are repainted.
  void Resized();
  // Paints the face on `RulerWindow::FaceCanvas`; with `clip`, only what can reach it.
  void Paint(std::optional<Rect> clip);
  // The controls changed size (the screen's scale changed): place them again for the live
  // length.
  void ControlsRescaled();
  void KeyDown(Key key, KeyModifiers modifiers);
  // One character typed, a byte of the system's 8-bit code page.
  void CharacterTyped(char ch);
  // A press on the face (not on a label or the grip).
  void FacePressed(TMouseButton button);
  // The window moved, whatever moved it: on another monitor the scale is graduated anew.
  void Moved();
  // The pointer moved over the window (client coordinates), or left it.
  void PointerMoved(Point client);
  void PointerLeft();
  // The pointer moved anywhere on the screen (screen coordinates), while the loupe follows it.
  void LoupePointerMoved(Point screen);
  // The mouse wheel turned over the ruler: notches away from the user positive.
  void WheelTurned(int32_t notches);

  // --- Commands.
  // Turns the ruler between horizontal and vertical.
  void Flip();
  // The style at this index of the style table.
  void ChooseStyle(int32_t index);
  // The unit the scale is graduated in; the checked one changes nothing.
  void ChooseUnit(Unit unit);
  // Asks for the ruler's real length and from then on measures the monitor that holds it by it.
  void Calibrate();
  void ShowAbout();
  // Closes the window, as a close request would.
  void Exit();
  void HideToTray();
  // The notification icon's click.
  void ShowFromTray();
  // Marks: one pinned where the pointer is (while it is over the ruler), the last taken away,
  // all taken away.
  void AddMark();
  void RemoveLastMark();
  void ClearMarks();
  // The guides and the opacity, in steps (the G and O keys) or as chosen.
  void ChooseGuides(Guides guides);
  void ChooseOpacity(int32_t percent);
  // The loupe on or off.
  void ToggleLoupe();
  // A caption label clicked, and the pointer coming onto or leaving one.
  void LabelClicked(RulerLabel label);
  void LabelHovered(RulerLabel label, bool pointerOver);

  // --- The popup menu.
  const MenuModel& Menu() const { return menu_; }
  RulerMenuEntry MenuEntryAt(int32_t position) const;
  // Choosing an item: its check mark follows the menu's rules, then its command runs.
  void MenuItemChosen(int32_t position);

  // --- State, for the front-ends and for tests.
  TRulerDirection Direction() const { return direction_; }
  // The remembered lengths of the horizontal and the vertical ruler.
  int32_t RulerWidth() const { return rulerWidth_; }
  int32_t RulerHeight() const { return rulerHeight_; }
  int32_t StyleIndex() const { return styleIndex_; }
  Unit CurrentUnit() const { return unit_; }
  const std::vector<int32_t>& Marks() const { return marks_; }
  Guides CurrentGuides() const { return guides_; }
  int32_t Opacity() const { return opacity_; }
  bool PointerMarkerShown() const { return markerShown_; }
  const LoupeModel& Loupe() const { return loupe_; }
  const std::vector<TStyle>& Styles() const { return styles_; }
  const StyleColors& Colors() const { return colors_; }
  LabelFont FontOf(RulerLabel label) const;
  // What the face is painted from: orientation, the window's size and the current colours.
  ScaleFace Face() const;

 private:
  template <typename Handler>
  bool Guard(Handler&& handler) noexcept;

  void BindControls();
  void ReadSettings();
  void WriteSettings();
  void LoadMenu();
  void BuildStyles();
  void ApplyStyle(int32_t index);
  void ApplyDirection();
  void TurnOver();
  void SetStyle(int32_t index);
  void SetUnit(Unit unit);
  void SetGuides(Guides guides);
  void SetOpacity(int32_t percent);
  void SetPointerMarker(bool shown);
  void PinMark();
  void DropLastMark();
  void DropMarks();
  void MarksChanged();
  void InvalidatePointerMarker();
  Overlay CurrentOverlay() const;
  std::string PointerText(const ScaleFace& face) const;
  void ReadOverlaySettings(const IniDocument& doc);
  void WriteOverlaySettings(IniDocument& doc) const;
  void CheckEntry(RulerMenuEntry entry, int32_t tag);
  void SetLoupe(bool on);
  std::string PlaceAlongRuler(Point screen) const;
  void AskForCalibration();
  void UpdateReadout();
  void RepaintFace();
  std::optional<int32_t> CalibrationOf(const MonitorFacts& monitor) const;
  void NextStyle();
  void CheckStyleItem(int32_t index);
  void SetChecked(RulerMenuEntry entry, bool checked);
  bool Checked(RulerMenuEntry entry) const;
  int32_t PositionOf(RulerMenuEntry entry) const;
  void MoveBy(int32_t dx, int32_t dy);
  void ResizeBy(int32_t dwidth, int32_t dheight);
  void Snap(CharacterAction action);
  void GoToTray();
  void BackFromTray();
  void OpenAbout();
  void RunMenuCommand(int32_t position);
  void RunLabelCommand(RulerLabel label);
  void RunCommand(Command command, int32_t tag);
  void GripPressed(TMouseButton button);
  void SetLabelFont(RulerLabel label, LabelFont font);
  void InsertMenuItem(int32_t position, RulerMenuEntry entry, MenuItemModel item);

  RulerWindow& window_;
  RulerControls controls_;

  int32_t rulerHeight_ = 0;
  int32_t rulerWidth_ = 0;
  StyleColors colors_;
  std::vector<TStyle> styles_;
  int32_t styleIndex_ = 0;
  TRulerDirection direction_ = rdHorizontal;
  Unit unit_ = Unit::kPixels;
  bool unitChosen_ = false;  // written back only once the user chose one
  // The settings file as read at start, for the monitors' calibrations, and those made since.
  IniDocument settingsAtStart_;
  std::map<std::string, int32_t> calibrationsMade_;
  // The monitor the face was last graduated for, in a unit other than Pixels.
  MonitorFacts graduatedFor_;

  // What shows over the scale, and what the user has touched of it (written back only then).
  std::vector<int32_t> marks_;
  Guides guides_ = Guides::kNone;
  int32_t opacity_ = 100;
  bool markerShown_ = false;
  bool marksTouched_ = false, guidesTouched_ = false, opacityTouched_ = false,
       markerTouched_ = false;
  std::optional<int32_t> pointer_;  // where the pointer is along the ruler, while over it

  LoupeModel loupe_;

  MenuModel menu_;
  std::vector<RulerMenuEntry> entries_;    // by menu position
  std::array<LabelFont, 4> labelFonts_{};  // by RulerLabel
  Size lastSize_;                          // the window's size at the last `Resized`
};

}  // namespace core
