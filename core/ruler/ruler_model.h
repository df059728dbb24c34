#pragma once
// The ruler without a window system. The model takes in every event of the window as an intent,
// runs it inside its guard, keeps the ruler's geometry (orientation, both remembered lengths,
// place), the tray, About and Exit, and composes the parts that own the rest:
//   look     the colour style, the caption labels' fonts and the opacity (core/look/look_part.h)
//   measure  the unit, the calibrations and every distance text (core/measure/measure_part.h)
//   overlay  the marks, the guides, the pointer marker and the pointer's place
//            (core/overlay/overlay_part.h)
//   loupe    the loupe (core/loupe/loupe_model.h)
//   tool     the measure tool, which finds edges in a still picture of a monitor
//            (core/measure_tool/measure_tool_model.h); the model hides the ruler and the loupe
//            while it is open
// What each command is, where it stands in the menu, its keys and its check mark is one table,
// core/ruler/ruler_commands.cpp.
//
// A front-end makes its window and the controls (core/ruler/ruler_controls.h:
// `LoadRulerControls` after setting the labels' fonts), then the model over them, which binds the
// controls' events to itself (which label does what is the model's), then calls `Start` before
// the window is first shown. From then on it draws the labels and the grip from the controls'
// boxes, captions, alignment and cursor and from the label fonts the model asks for; shows
// `Menu()` when the popup menu opens; and hands on every other event below. Each of them runs
// inside the model's guard (core/base/guard.h): a failure is shown through
// `RulerWindow::ShowErrorBox` in the program's error text and the command ends there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/geometry.h"
#include "core/base/screen.h"
#include "core/base/timers.h"
#include "core/look/look_part.h"
#include "core/loupe/loupe_model.h"
#include "core/measure/measure_part.h"
#include "core/measure_tool/measure_tool_model.h"
#include "core/menu/keys.h"
#include "core/menu/menu_model.h"
#include "core/overlay/overlay_part.h"
#include "core/ruler/control.h"
#include "core/ruler/outside_request.h"
#include "core/ruler/ruler_commands.h"
#include "core/ruler/ruler_controls.h"
#include "core/ruler/ruler_direction.h"
#include "core/ruler/ruler_menu.h"
#include "core/ruler/ruler_window.h"
#include "core/ruler/scale.h"
#include "core/shortcuts/shortcuts_part.h"

namespace core {

// Lengths that the grip and Shift with the arrow keys may give the ruler: long enough that the
// grip stays on the ruler and can be caught, short enough for every window system to hold. A
// length outside them can only come from a hand-edited settings file; the keys never push such
// a length further out.
constexpr int32_t kMinRulerLength = 20;
constexpr int32_t kMaxRulerLength = 32767;
// How long a note stands in place of the readout.
constexpr int32_t kNoteMs = 1500;
// How long the ruler stays where it was moved or sized before what lies beyond it is read.
constexpr int32_t kSnapRestMs = 150;

class RulerModel : private OverlayHost, private LoupeHost {
 public:
  // The windows, the screen and the controls outlive the model.
  RulerModel(RulerWindow& window, LoupeWindow& loupeWindow, MeasureToolWindow& toolWindow,
             Screen& screen, const RulerControls& controls);
  RulerModel(const RulerModel&) = delete;
  RulerModel& operator=(const RulerModel&) = delete;

  // --- Start and end.
  // Reads the settings file, applies the style and the orientation (sizing the window and
  // placing the controls), and sets the check marks.
  void Start();
  // The window is asked to close: takes the live length into the remembered one and replaces
  // the settings file. False (after the error box) when the file cannot be written: the close
  // is then abandoned.
  bool CloseRequested();
  // The session ends without a close request: saves the same way, telling nobody of a failure.
  void EndSession();

  // --- Window events.
  // The window's size changed (whatever changed it): controls follow their anchors, the readout
  // shows the new length, and what the change made stale is repainted.
  void Resized();
  // Paints the face on `RulerWindow::FaceCanvas`; with `clip`, only what can reach it.
  void Paint(std::optional<Rect> clip);
  // The controls changed size (the screen's scale changed): place them again for the live
  // length.
  void ControlsRescaled();
  void KeyDown(Key key, KeyModifiers modifiers);
  // One character typed, a byte of the system's 8-bit code page; and one typed with Alt held.
  void CharacterTyped(char ch);
  void AltCharacterTyped(char ch);
  // A press on the face (not on a label or the grip).
  void FacePressed(TMouseButton button);
  // The window moved, whatever moved it: on another monitor the scale is graduated anew.
  void Moved();
  // The pointer moved over the window (client coordinates), or left it.
  void PointerMoved(Point client);
  void PointerLeft();
  // The pointer moved anywhere on the screen (screen coordinates), while the loupe follows it.
  void LoupePointerMoved(Point screen);
  // The mouse wheel turned over the ruler: whole notches, away from the user positive.
  void WheelTurned(int32_t notches);
  // The notification icon's click.
  void ShowFromTray();
  // The ruler's popup menu opened, or closed again.
  void MenuOpened(bool open);
  // A timer that the model set going (core/base/timers.h) elapsed.
  void TimerElapsed(TimerId id);
  // A caption label clicked, and the pointer coming onto or leaving one.
  void LabelClicked(RulerLabel label);
  void LabelHovered(RulerLabel label, bool pointerOver);

  // --- The measure tool's window: what the user does there, and its paint over the picture
  // (picture coordinates). When the tool closes, the ruler and the loupe show again.
  void MeasureToolInput(const MeasureToolEvent& event);
  void PaintMeasureTool(Canvas& canvas, const Rect& clip) const;

  // --- What is asked from outside the ruler's window: a global shortcut pressed
  // (core/shortcuts/shortcuts_part.h), or the program started again with an option.
  void Requested(OutsideRequest request);
  void ShortcutPressed(GlobalShortcut which);

  // --- Commands, as the menu and the keys run them (`tag`: which item of a row's choices).
  void Run(Command command, int32_t tag = 0);

  // --- The popup menu.
  const MenuModel& Menu() const { return menu_.Items(); }
  Command CommandAt(int32_t position) const { return menu_.CommandAt(position); }
  // Choosing an item: its check mark follows the menu's rules, then its command runs.
  void MenuItemChosen(int32_t position);

  // --- State, for the front-ends and for tests.
  TRulerDirection Direction() const override { return direction_; }
  // The remembered lengths of the horizontal and the vertical ruler.
  int32_t RulerWidth() const { return rulerWidth_; }
  int32_t RulerHeight() const { return rulerHeight_; }
  int32_t StyleIndex() const { return look_.StyleIndex(); }
  const std::vector<TStyle>& Styles() const { return look_.Styles(); }
  const StyleColors& Colors() const { return look_.Colors(); }
  LabelFont FontOf(RulerLabel label) const { return look_.FontOf(label); }
  int32_t Opacity() const { return look_.Opacity(); }
  Unit CurrentUnit() const { return measure_.CurrentUnit(); }
  const std::vector<int32_t>& Marks() const { return overlay_.Marks(); }
  Guides CurrentGuides() const { return overlay_.CurrentGuides(); }
  bool PointerMarkerShown() const { return overlay_.PointerMarkerShown(); }
  const LoupeModel& Loupe() const { return loupe_; }
  const MeasureToolModel& MeasureTool() const { return tool_; }
  const ShortcutsPart& Shortcuts() const { return shortcuts_; }
  // What the face is painted from: orientation, the window's size, the current colours and the
  // unit.
  ScaleFace Face() const override;

 private:
  friend struct RulerCommands;  // the command table runs the parts

  template <typename Handler>
  bool Guard(Handler&& handler) noexcept;

  // OverlayHost
  int32_t RememberedLength() const override;
  void ReadoutChanged() override { UpdateReadout(); }
  std::vector<Rect> Labels() const override;
  Rect OnScreen() const override { return window_.Bounds(); }
  int32_t EdgeTolerance() const override { return tool_.Tolerance(); }
  // LoupeHost
  std::string PlaceAlongRuler(Point screen) const override;
  std::optional<RulerArea> RulerOnScreen() const override;

  void BindControls();
  void ReadSettings();
  void WriteSettings();
  void ApplyDirection();
  void LayOut(int32_t rulerWidth, int32_t rulerHeight);
  void Turn();
  void UpdateReadout();
  void RepaintFace();
  void Regraduate();
  void RunRow(const CommandRow& row, CommandArgs args);
  void RefreshChecks();
  void CheckItem(Command command, int32_t tag);
  void MoveBy(int32_t dx, int32_t dy);
  void ResizeBy(int32_t dwidth, int32_t dheight);
  void Snap(Command side);
  void GoToTray();
  void OpenAbout();
  void GripPressed(TMouseButton button);
  void PointerFromScreen();
  void ChangedOnScreen();
  void AddMark(bool atPointer);
  void ShowNote(std::string_view note);
  void OpenMeasureTool();
  void HandToMeasureTool(const MeasureToolEvent& event);
  void ShowAfterMeasureTool();
  void HoldShortcuts();
  void Answer(OutsideRequest request);

  RulerWindow& window_;
  MeasureToolWindow& toolWindow_;
  Screen& screen_;
  RulerControls controls_;
  int32_t rulerHeight_ = 0;
  int32_t rulerWidth_ = 0;
  TRulerDirection direction_ = rdHorizontal;
  Size lastSize_;      // the window's size at the last `Resized`
  bool shown_ = true;  // not hidden to the notification area
  // A note that stands in place of the readout for a while.
  std::optional<std::string> note_;
  // The readout's box as laid out: a longer text widens it, about its middle.
  Size readoutBox_;

  // The parts. Their keys are written in this order: where a file has none of them, they follow
  // one another so.
  LookPart look_;
  MeasurePart measure_;
  OverlayPart overlay_;
  LoupeModel loupe_;
  MeasureToolModel tool_;
  ShortcutsPart shortcuts_;
  const std::array<SettingsPart*, 6> parts_{&measure_, &overlay_, &look_,
                                            &loupe_,   &tool_,    &shortcuts_};
  bool shownBeforeTool_ = false;  // whether the ruler showed when the tool opened

  RulerMenu menu_;
};

}  // namespace core
