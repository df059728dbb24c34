#pragma once
// What the ruler window does with a key: the key-down table (arrows, Esc, F1) and the character
// table (flip, next style, snap to an edge of the work area). Pure decisions; the window applies
// them.

#include <cstddef>
#include <cstdint>

#include "core/base/geometry.h"
#include "core/ruler/ruler_direction.h"

namespace core {

// The keys that the ruler reads as keys rather than by the character they type; every other key
// is `kOther`. Each front-end names its window system's keys in these terms.
enum class Key : uint8_t { kOther, kEscape, kF1, kLeft, kUp, kRight, kDown, kBackspace, kDelete };

// A front-end's code for a key the ruler reads; its table of them names each of those keys once.
template <typename Code>
struct KeyCode {
  Code code;
  Key key;
};

// The key that `code` stands for in `table`; a code the table lacks is `kOther`.
template <typename Code, size_t N>
constexpr Key KeyFromTable(const KeyCode<Code> (&table)[N], Code code) {
  for (const KeyCode<Code>& k : table) {
    if (k.code == code) return k.key;
  }
  return Key::kOther;
}

// The modifiers held with a key. Alt is deliberately not one: it changes nothing in the key
// table.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

// Pixels per arrow-key press, plain and with Ctrl.
constexpr int32_t kKeyStep = 1;
constexpr int32_t kCtrlKeyStep = 10;

enum class KeyDownCommand : uint8_t {
  kNone,
  kMove,    // Left += dx, Top += dy
  kResize,  // Width += dwidth, Height += dheight; the top-left corner stays
  kHideToTray,
  kShowAbout,
  kRemoveLastMark,
  kClearMarks,
};

struct KeyDownAction {
  KeyDownCommand command = KeyDownCommand::kNone;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t dwidth = 0;
  int32_t dheight = 0;
  friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

KeyDownAction DecideKeyDown(Key key, KeyModifiers modifiers, TRulerDirection dir);

enum class CharacterAction : uint8_t {
  kNone,
  kFlip,
  kNextStyle,
  kNextUnit,
  kAddMark,
  kNextGuides,
  kNextOpacity,
  kToggleLoupe,
  kZoomIn,
  kZoomOut,
  kCopyColor,  // Ctrl+C
  kSnapTop,
  kSnapBottom,
  kSnapLeft,
  kSnapRight,
};

// `ch` is one byte of the system's 8-bit code page, as the window's character event delivers it.
CharacterAction DecideCharacter(char ch);

// The style index after the "next style" key: one up, back to 0 past `lastIndex`.
int32_t NextStyleIndex(int32_t current, int32_t lastIndex);

// The window's new top-left corner for a snap action; any other action returns `current`.
// `workArea` is the work area of the monitor that holds the ruler: T puts the ruler's top on
// its top edge, B its bottom on its bottom edge, L and R likewise for left and right. Only the
// named coordinate changes.
Point SnapPosition(CharacterAction action, Point current, Size window, const Rect& workArea);

}  // namespace core
