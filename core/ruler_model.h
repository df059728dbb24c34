#pragma once
// The ruler without a window system: its state (orientation, both remembered lengths, style,
// menu check marks) and every command, carried out against a `RulerWindow`. A front-end turns
// its window system's events into calls of the handlers below and implements `RulerWindow`;
// it decides nothing itself.
//
// How a front-end uses it:
// - Make the window and its controls as loaded (`core/ruler_resource.h`: the 600 x 60 client,
//   the labels' boxes, captions and anchors, the grip), then the model over them, then call
//   `FormCreate` before the window is first shown.
// - Forward events: keys to `FormKeyDown` (Windows virtual-key codes, `core/keys.h`) and
//   characters to `FormKeyPress`; presses on the face and on the grip to `FormMouseDown` and
//   `ResizeShapeMouseDown`; clicks on lblAbout to `About1Click`, lblExit to `Exit1Click`,
//   lblMinimize and lblMeasure to `MinimizeToTrayBar1Click`; the pointer entering and leaving
//   lblAbout, lblExit and lblMinimize to `lblAboutMouseEnter` and `lblAboutMouseLeave`; the tray
//   icon's click to `TrayIcon1Click`; every size change to `FormResize` (it moves the controls
//   by their anchors itself); paints to `FormPaint`; a close request to `FormClose`, closing
//   only when it returns true; a screen scale change that resized the labels to
//   `ControlsRescaled`.
// - Draw the labels and the grip from the controls' boxes, captions, alignment and cursor (the
//   model sets them) and from the label fonts that the model asks for.
// - The popup menu shows `Menu()` (captions, separators "-", radio items and their check marks)
//   when it opens and hands the chosen position to `MenuItemClick`.
// Every handler runs inside the model's guard: a failure is shown through
// `RulerWindow::ShowErrorBox` in the program's error text and the handler ends there.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/keys.h"
#include "core/menu_model.h"
#include "core/ruler_direction.h"
#include "core/ruler_layout.h"
#include "core/ruler_window.h"
#include "core/scale.h"
#include "core/style.h"

namespace core {

// Lengths that the grip and Shift with the arrow keys may give the ruler: long enough that the
// grip stays on the ruler and can be caught, short enough for every window system to hold. A
// length outside them can only come from a hand-edited settings file; the keys never push such
// a length further out.
constexpr int32_t kMinRulerLength = 20;
constexpr int32_t kMaxRulerLength = 32767;

// The popup menu's entries, named after their items. The style items that `FormCreate` adds
// after `DefaultStyle1` (one per style after the first) are all `kStyleItem`.
enum class RulerMenuEntry : uint8_t {
  Pixels1,
  N3,
  mnuHorizontal1,
  mnuVertical1,
  N2,
  DefaultStyle1,
  kStyleItem,
  N1,
  About1,
  MinimizeToTrayBar1,
  Exit1,
};

class RulerModel {
 public:
  // The window and the controls outlive the model.
  RulerModel(RulerWindow& window, const RulerControls& controls);
  RulerModel(const RulerModel&) = delete;
  RulerModel& operator=(const RulerModel&) = delete;

  // --- Start and end.
  // Reads the settings file, makes the style items, applies the style and the orientation
  // (sizing the window and placing the controls), and sets the check marks.
  void FormCreate();
  // Takes the live length into the remembered one and replaces the settings file. False (after
  // the error box) when the file cannot be written: the close is then abandoned.
  bool FormClose();
  // The session ends without a close request: saves the same way, telling nobody of a failure.
  void EndSession();

  // --- Window events.
  // The window's size changed (whatever changed it): controls follow their anchors, the readout
  // shows the new length, and the numbers near the old end are repainted.
  void FormResize();
  // Paints the face on `RulerWindow::FaceCanvas`; with `clip`, only what can reach it.
  void FormPaint(std::optional<Rect> clip);
  void FormKeyDown(uint16_t key, bool shift, bool ctrl);
  // One character of the system's 8-bit code page.
  void FormKeyPress(char key);
  // A press on the face (not on a label or the grip).
  void FormMouseDown(TMouseButton button);
  void ResizeShapeMouseDown(TMouseButton button);
  // The controls changed size (the screen's scale changed): place them again for the live
  // length.
  void ControlsRescaled();

  // --- Commands of the menu, the labels and the tray icon.
  // The flip, for both orientation items and the F and Space keys.
  void mnuVertical1Click();
  // The style whose index is `tag`, for all four style items.
  void DefaultStyle1Click(int32_t tag);
  // For the "About" item, the "Spanlet" label and F1.
  void About1Click();
  // For the "Exit" item and label.
  void Exit1Click();
  // For the "Minimize To TrayBar" item, the "Minimize" label, the readout and Esc.
  void MinimizeToTrayBar1Click();
  void TrayIcon1Click();
  // Pointer over and off a caption label (lblAbout, lblExit and lblMinimize react).
  void lblAboutMouseEnter(RulerLabel sender);
  void lblAboutMouseLeave(RulerLabel sender);

  // --- The popup menu.
  const MenuModel& Menu() const { return menu_; }
  RulerMenuEntry MenuEntryAt(int32_t position) const;
  // Choosing an item: its check mark follows the menu's rules, then its command runs.
  void MenuItemClick(int32_t position);

  // --- State, for the front-ends and for tests.
  TRulerDirection Direction() const { return FDirection; }
  int32_t RulerWidth() const { return FRulerWidth; }
  int32_t RulerHeight() const { return FRulerHeight; }
  int32_t StyleIndex() const { return FStyleIndex; }
  const std::vector<TStyle>& Styles() const { return FStyles; }
  const StyleColors& Colors() const { return FColors; }
  LabelFont FontOf(RulerLabel label) const;
  // What the face is painted from: orientation, the window's size and the current colours.
  ScaleFace Face() const;

 private:
  template <typename Handler>
  bool Guard(Handler&& handler) noexcept;

  void ReadSettings();
  void WriteSettings();
  void LoadMenu();
  void BuildStyles();
  void ApplyStyle(int32_t index);
  void ApplyDirection();
  void Flip();
  void NextStyle();
  void CheckStyleItem(int32_t index);
  void SetChecked(RulerMenuEntry entry, bool checked);
  bool Checked(RulerMenuEntry entry) const;
  int32_t PositionOf(RulerMenuEntry entry) const;
  void MoveBy(int32_t dx, int32_t dy);
  void ResizeBy(int32_t dwidth, int32_t dheight);
  void Snap(KeyPressAction action);
  void ChooseStyle(int32_t index);
  void HideToTray();
  void ShowFromTray();
  void RunMenuCommand(int32_t position);
  void SetLabelFont(RulerLabel label, LabelFont font);
  void InsertMenuItem(int32_t position, RulerMenuEntry entry, MenuItemModel item);
  void ShowError(std::string_view message) noexcept;

  RulerWindow& window_;
  RulerControls controls_;

  int32_t FRulerHeight = 0;
  int32_t FRulerWidth = 0;
  StyleColors FColors;
  std::vector<TStyle> FStyles;
  int32_t FStyleIndex = 0;
  TRulerDirection FDirection = rdHorizontal;

  MenuModel menu_;
  std::vector<RulerMenuEntry> entries_;    // by menu position
  std::array<LabelFont, 4> labelFonts_{};  // by RulerLabel
  Size lastSize_;                          // the window's size at the last FormResize
};

}  // namespace core
