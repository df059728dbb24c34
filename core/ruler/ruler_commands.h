#pragma once
// Every command of the ruler in one table: what it is, its caption and place in the popup menu,
// the keys that run it, how its check mark follows the ruler's state, and what it runs. The
// menu, the key dispatch and the check marks are all made from the table, so that a caption, its
// key and its action cannot drift apart. A feature adds its part (the state it owns) and its rows
// here.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/geometry.h"
#include "core/menu/keys.h"
#include "core/ruler/ruler_direction.h"

namespace core {

class RulerModel;

enum class Command : uint8_t {
  kNone,  // a separator, or a key that does nothing
  kChooseUnit,
  kNextUnit,
  kCalibrate,
  kFlip,
  kChooseStyle,
  kNextStyle,
  kMarksAndGuides,  // opens its submenu
  kTogglePointerMarker,
  kAddMark,
  kAddMarkAtPointer,  // where the pointer is, not snapped
  kToggleSnapToEdges,
  kRemoveLastMark,
  kClearMarks,
  kChooseGuides,
  kNextGuides,
  kOpacity,  // opens its submenu
  kChooseOpacity,
  kNextOpacity,
  kToggleLoupe,
  kZoomIn,
  kZoomOut,
  kCopyColor,
  kMeasure,  // opens the measure tool
  kMove,    // Left += dx, Top += dy
  kResize,  // Width += dwidth, Height += dheight; the top-left corner stays
  kSnapTop,
  kSnapBottom,
  kSnapLeft,
  kSnapRight,
  kShowAbout,
  kHideToTray,
  kExit,
};

// What an arrow key asks for, beside its command: how far to move, or how much to grow.
struct KeyDownAction {
  Command command = Command::kNone;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t dwidth = 0;
  int32_t dheight = 0;
  friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

// What a command is run with: the tag of the menu item chosen (which unit, style, guides,
// opacity), or the key's move.
struct CommandArgs {
  Command command = Command::kNone;
  int32_t tag = 0;
  KeyDownAction key{};
};

// A menu item that a row makes, one of several told apart by their tags.
struct MenuChoice {
  std::string caption;
  int32_t tag = 0;
};

// Where a row's items stand in the menu: the level (0 the menu itself, 1 a submenu of the item
// before), and the settings that decide their check marks (core/menu/menu_model.h).
struct MenuPlace {
  uint8_t level = 0;
  uint8_t group = 0;
  bool radio = false;
  bool autoCheck = false;
  bool submenu = false;  // opens the items after it that stand one level deeper
};

// How an item's check mark follows what it names.
enum class CheckRule : uint8_t {
  kNone,
  // The menu's own rules (radio groups, automatic checks) move it, and the commands that name it
  // from elsewhere set it; the menu may leave none of its group checked.
  kMenu,
  // It shows the ruler's state, however the state changed.
  kState,
};

// Whether a key runs the row with Shift held, without, or either way.
enum class ShiftRule : uint8_t { kAny, kWithout, kWith };

struct CommandRow {
  Command id = Command::kNone;
  // --- In the menu: one item of this caption, or the items `choices` makes; neither: none.
  std::string_view caption{};
  std::vector<MenuChoice> (*choices)() = nullptr;
  MenuPlace menu{};
  CheckRule check = CheckRule::kNone;
  int32_t madeChecked = -1;  // kMenu: the tag of the item checked as the menu is made
  bool (*checked)(const RulerModel& model, int32_t tag) = nullptr;  // kState
  // --- On the keyboard: characters typed (letters in lower case; either case runs it), and keys
  // read as keys.
  std::string_view characters{};
  std::string_view altCharacters{};  // typed with Alt held
  std::array<Key, 4> keys{};
  ShiftRule shift = ShiftRule::kAny;
  // The key the menu shows beside the caption; only where the key does exactly what the item
  // does.
  std::string_view shownKey{};
  // --- What it does.
  void (*run)(RulerModel& model, const CommandArgs& args) = nullptr;

  bool InMenu() const { return !caption.empty() || choices; }
};

// The ruler's commands, the menu's in menu order first.
std::span<const CommandRow> RulerCommandRows();
// The first row of a command that does something: the one its menu item, its key and a label
// share.
const CommandRow& RowOf(Command command);
// The menu items a row makes.
std::vector<MenuChoice> ChoicesOf(const CommandRow& row);
// Where the item of `command` with `tag` stands in the menu the table makes; -1 for none.
int32_t MenuPosition(Command command, int32_t tag = 0);

// The row that a key pressed with these modifiers runs, and what it asks for on a ruler of this
// orientation. A key without a row, or an arrow with Shift along a ruler of no named
// orientation, is `kNone`.
KeyDownAction DecideKeyDown(Key key, KeyModifiers modifiers, TRulerDirection dir);
const CommandRow* RowForKey(Key key, KeyModifiers modifiers);
// The command of a character typed, one byte of the system's 8-bit code page as the window's
// character event delivers it; and its row.
Command DecideCharacter(char ch);
const CommandRow* RowForCharacter(char ch, bool alt = false);

// The window's new top-left corner for a snap command; any other command returns `current`.
// `workArea` is the work area of the monitor that holds the ruler: T puts the ruler's top on
// its top edge, B its bottom on its bottom edge, L and R likewise for left and right. Only the
// named coordinate changes.
Point SnapPosition(Command command, Point current, Size window, const Rect& workArea);

}  // namespace core
