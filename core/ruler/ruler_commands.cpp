/*
 * Ties each command to its menu items, its keys and its action in one constant table, and answers
 * lookups by scanning that table from the top. A key press goes through `DecideKeyDown`, which
 * finds a row by key and Shift and, for the arrows, adds a signed distance; a typed character goes
 * through `RowForCharacter`. The row's `run` then acts on the `RulerModel` it is given. The first
 * matching row wins, and menu positions are counted in table order, so moving a row can change
 * both what a key does and where an item stands.
 */
#include "core/ruler/ruler_commands.h"

#include <algorithm>
#include <stdexcept>

#include "core/look/look_part.h"
#include "core/look/style.h"
#include "core/measure/units.h"
#include "core/menu/menu_model.h"
#include "core/overlay/overlay.h"
#include "core/ruler/ruler_model.h"

namespace core {
namespace {

// Fills all four slots of a row's `keys`. The move and resize rows share it, and only their
// `shift` rule tells them apart.
constexpr std::array<Key, 4> kArrows = {Key::kLeft, Key::kUp, Key::kRight, Key::kDown};

// One item a value, tagged with the value's place in `values`.
template <typename Values, typename Caption>
std::vector<MenuChoice> TaggedByPlace(const Values& values, Caption caption) {
  std::vector<MenuChoice> choices;
  int32_t tag = 0;
  // Tags count up from 0, so the third value gets tag 2 and a row's `run` finds it again at index
  // 2 of the same array.
  for (const auto& value : values) choices.push_back({std::string(caption(value)), tag++});
  return choices;
}

// The unit row turns the tag back into a unit by indexing `kAllUnits`, so the choices must be made
// from that same array in that same order.
std::vector<MenuChoice> UnitChoices() {
  return TaggedByPlace(kAllUnits, UnitCaption);
}

// Both items flip the ruler, whichever was chosen; their tags name their orientation.
std::vector<MenuChoice> OrientationChoices() {
  return {{"Horizontal (H)", rdHorizontal}, {"Vertical (V)", rdVertical}};
}

// In the order of the style table.
std::vector<MenuChoice> StyleChoices() {
  // The tag is handed to `ChooseStyle` as it is, and the "s" key checks the item whose tag equals
  // `StyleIndex`, so place in the table and style index must stay the same number.
  return TaggedByPlace(BuiltInStyles(), StyleMenuCaption);
}

std::vector<MenuChoice> GuideChoices() {
  return TaggedByPlace(kAllGuides, GuidesCaption);
}

// Tagged with their percent.
std::vector<MenuChoice> OpacityChoices() {
  std::vector<MenuChoice> choices;
  // The level itself is the tag, not its place: a level of 50 would read "50 %" with tag 50, which
  // the row compares directly with `Opacity`.
  for (const int32_t level : kOpacityLevels)
    choices.push_back({std::to_string(level) + " %", level});
  return choices;
}

constexpr std::string_view kSeparator = kMenuSeparator;

KeyDownAction Move(int32_t dx, int32_t dy) {
  return {.command = Command::kMove, .dx = dx, .dy = dy};
}

KeyDownAction Resize(int32_t dwidth, int32_t dheight) {
  return {.command = Command::kResize, .dwidth = dwidth, .dheight = dheight};
}

// Screen y grows downward, so Up is the negative step. Any key but an arrow gives `kNone` with no
// distance.
KeyDownAction MoveFor(Key key, int32_t step) {
  switch (key) {
    case Key::kUp:
      return Move(0, -step);
    case Key::kDown:
      return Move(0, step);
    case Key::kLeft:
      return Move(-step, 0);
    case Key::kRight:
      return Move(step, 0);
    default:
      return {};
  }
}

// Only the two arrows that point along the ruler change its length, and only along a ruler of a
// named orientation.
KeyDownAction ResizeFor(Key key, int32_t step, TRulerDirection dir) {
  // Has to come before the axis test, which takes every byte but 0 as vertical: without it a
  // direction byte of 7 would let Shift+Up and Shift+Down resize the ruler.
  if (!IsNamedDirection(dir)) return {};
  if (LiesHorizontally(dir)) {
    if (key == Key::kLeft) return Resize(-step, 0);
    if (key == Key::kRight) return Resize(step, 0);
  } else {
    if (key == Key::kUp) return Resize(0, -step);
    if (key == Key::kDown) return Resize(0, step);
  }
  // An arrow across the ruler ends here, so Shift+Up on a horizontal ruler yields `kNone` and not
  // a resize by zero.
  return {};
}

char AsciiLower(char ch) {
  // No locale: bytes 0x80..0xFF are code-page characters whose case we must not guess.
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// For the two strict rules, "wants Shift" must equal "Shift is held": `kWithout` with Shift up
// compares false with false and fits, while `kWithout` with Shift down compares false with true
// and does not.
bool ShiftFits(ShiftRule rule, bool shift) {
  return rule == ShiftRule::kAny || (rule == ShiftRule::kWith) == shift;
}

}  // namespace

// The table. Its rows reach into the ruler's parts, whose friend it is. A constant, so that it
// is there before any code runs.
struct RulerCommands {
  // Rows that make menu items come first, in menu order, and rows for keys alone follow. The
  // initializers must name the fields in the order `CommandRow` declares them, and the lambdas
  // capture nothing, so that they convert to its plain function pointers.
  static constexpr CommandRow kRows[] = {
      // --- The menu, in its order.
      {.id = Command::kChooseUnit,
       .choices = UnitChoices,
       .menu = {.group = 1, .radio = true},
       .check = CheckRule::kState,
       .checked =
           [](const RulerModel& m, int32_t tag) {
             // The tag is used as an index without a range check; it has to be one that
             // `UnitChoices` handed out.
             return m.measure_.CurrentUnit() == kAllUnits[static_cast<size_t>(tag)];
           },
       .run =
           [](RulerModel& m, const CommandArgs& a) {
             if (m.measure_.SetUnit(kAllUnits[static_cast<size_t>(a.tag)])) m.Regraduate();
           }},
      // The menu item opens the dialog; the dialog's own inputs come as the other tags.
      {.id = Command::kCalibrate,
       .caption = "Calibrate...",
       .menu = {.group = 1},
       .run =
           [](RulerModel& m, const CommandArgs& a) {
             // `ChoicesOf` gives an item made from a caption the tag 0, so the value 0 of
             // `CalibrationInput` is the one the menu item sends.
             if (m.measure_.Calibrate(static_cast<CalibrationInput>(a.tag))) m.Regraduate();
           }},
      {.caption = kSeparator, .menu = {.group = 1}},
      {.id = Command::kFlip,
       .choices = OrientationChoices,
       .menu = {.group = 2, .radio = true, .autoCheck = true},
       .check = CheckRule::kMenu,
       .madeChecked = rdHorizontal,
       .run = [](RulerModel& m, const CommandArgs&) { m.Turn(); }},
      {.caption = kSeparator, .menu = {.group = 3}},
      {.id = Command::kChooseStyle,
       .choices = StyleChoices,
       .menu = {.group = 3, .radio = true, .autoCheck = true},
       .check = CheckRule::kMenu,
       .madeChecked = 0,
       .run =
           [](RulerModel& m, const CommandArgs& a) {
             if (m.look_.ChooseStyle(a.tag)) m.RepaintFace();
           }},
      {.caption = kSeparator, .menu = {.group = 3}},
      {.id = Command::kMarksAndGuides,
       .caption = "Marks and Guides",
       .menu = {.group = 3, .submenu = true}},
      {.id = Command::kTogglePointerMarker,
       .caption = "Pointer Marker",
       .menu = {.level = 1, .group = 4},
       .check = CheckRule::kState,
       .checked = [](const RulerModel& m, int32_t) { return m.overlay_.PointerMarkerShown(); },
       .run =
           [](RulerModel& m, const CommandArgs&) {
             // Only the state is flipped here. The check mark needs no call, because a `kState`
             // row reads it back through `checked`.
             m.overlay_.ShowPointerMarker(!m.overlay_.PointerMarkerShown());
           }},
      {.id = Command::kToggleSnapToEdges,
       .caption = "Snap to Edges",
       .menu = {.level = 1, .group = 4},
       .check = CheckRule::kState,
       .checked = [](const RulerModel& m, int32_t) { return m.overlay_.SnapsToEdges(); },
       .characters = "e",
       .shownKey = "E",
       .run =
           [](RulerModel& m, const CommandArgs&) {
             m.overlay_.SnapToEdges(!m.overlay_.SnapsToEdges());
           }},
      {.id = Command::kClearMarks,
       .caption = "Clear Marks",
       .menu = {.level = 1, .group = 4},
       .keys = {Key::kDelete},
       .shownKey = "Del",
       .run = [](RulerModel& m, const CommandArgs&) { m.overlay_.ClearMarks(); }},
      {.caption = kSeparator, .menu = {.level = 1, .group = 4}},
      {.id = Command::kChooseGuides,
       .choices = GuideChoices,
       .menu = {.level = 1, .group = 5, .radio = true},
       .check = CheckRule::kState,
       .checked =
           [](const RulerModel& m, int32_t tag) {
             return m.overlay_.CurrentGuides() == kAllGuides[static_cast<size_t>(tag)];
           },
       .run =
           [](RulerModel& m, const CommandArgs& a) {
             m.overlay_.ChooseGuides(kAllGuides[static_cast<size_t>(a.tag)]);
           }},
      {.id = Command::kOpacity, .caption = "Opacity", .menu = {.group = 3, .submenu = true}},
      {.id = Command::kChooseOpacity,
       .choices = OpacityChoices,
       .menu = {.level = 1, .group = 6, .radio = true},
       .check = CheckRule::kState,
       .checked = [](const RulerModel& m, int32_t tag) { return m.look_.Opacity() == tag; },
       .run = [](RulerModel& m, const CommandArgs& a) { m.look_.ChooseOpacity(a.tag); }},
      {.id = Command::kToggleLoupe,
       .caption = "Loupe",
       .menu = {.group = 3},
       .check = CheckRule::kState,
       .checked = [](const RulerModel& m, int32_t) { return m.loupe_.On(); },
       .characters = "z",
       .shownKey = "Z",
       .run = [](RulerModel& m, const CommandArgs&) { m.loupe_.SetOn(!m.loupe_.On()); }},
      {.id = Command::kMeasure,
       .caption = "Measure...",
       .menu = {.group = 3},
       .characters = "w",
       .run = [](RulerModel& m, const CommandArgs&) { m.OpenMeasureTool(); }},
      {.caption = kSeparator, .menu = {.group = 3}},
      {.id = Command::kShowAbout,
       .caption = "About",
       .menu = {.group = 3},
       .keys = {Key::kF1},
       .run = [](RulerModel& m, const CommandArgs&) { m.OpenAbout(); }},
      {.id = Command::kHideToTray,
       .caption = "Minimize To TrayBar",
       .menu = {.group = 3},
       .keys = {Key::kEscape},
       .run = [](RulerModel& m, const CommandArgs&) { m.GoToTray(); }},
      {.id = Command::kExit,
       .caption = "Exit",
       .menu = {.group = 3},
       .run = [](RulerModel& m, const CommandArgs&) { m.window_.Close(); }},

      // --- Keys alone.
      // The key follows the check marks, which agree with the orientation unless the menu
      // unchecked both.
      {.id = Command::kFlip,
       .characters = "f ",
       .run =
           [](RulerModel& m, const CommandArgs&) {
             // A key press does not pass through the menu's automatic checks, so this row moves
             // the mark itself. With Horizontal checked it checks Vertical; otherwise, also when
             // neither is checked, it checks Horizontal.
             m.CheckItem(Command::kFlip,
                         m.menu_.Checked(Command::kFlip, rdHorizontal) ? rdVertical : rdHorizontal);
             m.Turn();
           }},
      {.id = Command::kNextStyle,
       .characters = "s",
       .run =
           [](RulerModel& m, const CommandArgs&) {
             // The result is kept until the check mark is set, because the mark is set even when
             // the style did not change: the menu may have left none of the styles checked.
             // `StyleIndex` is read after the step, so it names the new style.
             const bool changed = m.look_.NextStyle();
             m.CheckItem(Command::kChooseStyle, m.look_.StyleIndex());
             if (changed) m.RepaintFace();
           }},
      {.id = Command::kNextUnit,
       .characters = "u",
       .run =
           [](RulerModel& m, const CommandArgs&) {
             // Unlike the style key, this sets no check mark: the unit items are `kState` and
             // follow the current unit.
             if (m.measure_.SetUnit(NextUnit(m.measure_.CurrentUnit()))) m.Regraduate();
           }},
      {.id = Command::kAddMark,
       .characters = "m",
       .run = [](RulerModel& m, const CommandArgs&) { m.AddMark(false); }},
      {.id = Command::kAddMarkAtPointer,
       .altCharacters = "m",
       .run = [](RulerModel& m, const CommandArgs&) { m.AddMark(true); }},
      {.id = Command::kRemoveLastMark,
       .keys = {Key::kBackspace},
       .run = [](RulerModel& m, const CommandArgs&) { m.overlay_.RemoveLastMark(); }},
      {.id = Command::kNextGuides,
       .characters = "g",
       .run =
           [](RulerModel& m, const CommandArgs&) {
             m.overlay_.ChooseGuides(NextGuides(m.overlay_.CurrentGuides()));
           }},
      {.id = Command::kNextOpacity,
       .characters = "o",
       .run = [](RulerModel& m, const CommandArgs&) { m.look_.NextOpacity(); }},
      {.id = Command::kZoomIn,
       .characters = "+=",  // '=' is the + key without Shift
       .run = [](RulerModel& m, const CommandArgs&) { m.loupe_.ZoomBy(1); }},
      {.id = Command::kZoomOut,
       .characters = "-",
       .run = [](RulerModel& m, const CommandArgs&) { m.loupe_.ZoomBy(-1); }},
      {.id = Command::kCopyColor,
       .characters = "\x03",  // Ctrl+C
       .run = [](RulerModel& m, const CommandArgs&) { m.loupe_.CopyColor(); }},
      {.id = Command::kMove,
       .keys = kArrows,
       .shift = ShiftRule::kWithout,
       .run = [](RulerModel& m, const CommandArgs& a) { m.MoveBy(a.key.dx, a.key.dy); }},
      {.id = Command::kResize,
       .keys = kArrows,
       .shift = ShiftRule::kWith,
       .run = [](RulerModel& m, const CommandArgs& a) { m.ResizeBy(a.key.dwidth, a.key.dheight); }},
      {.id = Command::kSnapTop,
       .characters = "t",
       .run = [](RulerModel& m, const CommandArgs& a) { m.Snap(a.command); }},
      {.id = Command::kSnapBottom,
       .characters = "b",
       .run = [](RulerModel& m, const CommandArgs& a) { m.Snap(a.command); }},
      {.id = Command::kSnapLeft,
       .characters = "l",
       .run = [](RulerModel& m, const CommandArgs& a) { m.Snap(a.command); }},
      {.id = Command::kSnapRight,
       .characters = "r",
       .run = [](RulerModel& m, const CommandArgs& a) { m.Snap(a.command); }},
  };
};

// The table has static storage, so the row pointers and references that the lookups below return
// stay valid for the whole run.
std::span<const CommandRow> RulerCommandRows() {
  return RulerCommands::kRows;
}

// Rows without a `run`, such as separators and the items that only open a submenu, are passed
// over, so asking for `kOpacity` or `kNone` throws. `kFlip` has two rows that run; this returns
// the menu's, whose action leaves the check marks alone.
const CommandRow& RowOf(Command command) {
  for (const CommandRow& row : RulerCommandRows()) {
    if (row.id == command && row.run) return row;
  }
  throw std::out_of_range("No such command");
}

// `choices` takes precedence over a caption. A row with neither is for the keyboard only and adds
// no items.
std::vector<MenuChoice> ChoicesOf(const CommandRow& row) {
  if (row.choices) return row.choices();
  if (row.caption.empty()) return {};
  return {{std::string(row.caption), 0}};
}

// Positions run on through the submenus as one flat count from 0. The unit items come first, so
// "Calibrate..." stands at the position equal to the number of units. The choices are built afresh
// for each row visited.
int32_t MenuPosition(Command command, int32_t tag) {
  int32_t position = 0;
  for (const CommandRow& row : RulerCommandRows()) {
    for (const MenuChoice& choice : ChoicesOf(row)) {
      if (row.id == command && choice.tag == tag) return position;
      ++position;
    }
  }
  return -1;
}

const CommandRow* RowForKey(Key key, KeyModifiers modifiers) {
  // Rows with fewer than four keys leave the other slots of `keys` at the zero value of `Key`,
  // which a scan would match like a real key; `kOther` is therefore turned away before it starts.
  if (key == Key::kOther) return nullptr;
  for (const CommandRow& row : RulerCommandRows()) {
    // Ctrl plays no part in finding the row; it only changes the step in `DecideKeyDown`.
    if (std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end() &&
        ShiftFits(row.shift, modifiers.shift)) {
      return &row;
    }
  }
  return nullptr;
}

KeyDownAction DecideKeyDown(Key key, KeyModifiers modifiers, TRulerDirection dir) {
  const CommandRow* row = RowForKey(key, modifiers);
  if (!row) return {};
  // Ctrl picks the step for moving and resizing alike: Ctrl+Left moves by `-kCtrlKeyStep`, and
  // Ctrl+Shift+Right lengthens a horizontal ruler by `kCtrlKeyStep`.
  const int32_t step = modifiers.ctrl ? kCtrlKeyStep : kKeyStep;
  if (row->id == Command::kMove) return MoveFor(key, step);
  if (row->id == Command::kResize) return ResizeFor(key, step, dir);
  // Other keys carry no distance: Delete gives `kClearMarks` with all four amounts at 0.
  return {.command = row->id};
}

// The letter is folded before the search, so the table must hold letters in lower case: 'M' finds
// "m", which is `kAddMark` without Alt and `kAddMarkAtPointer` with it. To run a flip with its
// check marks, use the row returned here, not `RowOf(kFlip)`.
const CommandRow* RowForCharacter(char ch, bool alt) {
  const char lower = AsciiLower(ch);
  for (const CommandRow& row : RulerCommandRows()) {
    const std::string_view characters = alt ? row.altCharacters : row.characters;
    // Searching an empty string finds nothing, so rows without characters never match.
    if (characters.find(lower) != std::string_view::npos) return &row;
  }
  return nullptr;
}

// Looks only at characters typed without Alt, so it never returns `kAddMarkAtPointer`.
Command DecideCharacter(char ch) {
  const CommandRow* row = RowForCharacter(ch);
  return row ? row->id : Command::kNone;
}

Point SnapPosition(Command command, Point current, Size window, const Rect& workArea) {
  switch (command) {
    case Command::kSnapTop:
      current.y = workArea.top;
      break;
    case Command::kSnapBottom:
      // The far edges subtract the window's size: with a work area bottom of 1040 and a height of
      // 60, y becomes 980. A window taller than the work area ends up with its top above it.
      current.y = workArea.bottom - window.height;
      break;
    case Command::kSnapLeft:
      current.x = workArea.left;
      break;
    case Command::kSnapRight:
      current.x = workArea.right - window.width;
      break;
    default:
      break;
  }
  return current;
}

}  // namespace core
