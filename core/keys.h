#pragma once
// What the ruler window does with a key: the key-down table (arrows, Esc, F1) and the character
// table (flip, next style, snap to an edge of the work area). Pure decisions; the window applies
// them.

#include <cstdint>

#include "core/geometry.h"
#include "core/ruler_direction.h"

namespace core {

// Windows virtual-key codes, under names that do not collide with the VK_* macros of
// <windows.h>, which the platform layer includes alongside this header.
namespace keys {
constexpr uint16_t kEscape = 0x1B;
constexpr uint16_t kSpace = 0x20;
constexpr uint16_t kLeft = 0x25;
constexpr uint16_t kUp = 0x26;
constexpr uint16_t kRight = 0x27;
constexpr uint16_t kDown = 0x28;
constexpr uint16_t kF1 = 0x70;
}  // namespace keys

// Pixels per arrow-key press, plain and with Ctrl.
constexpr int32_t kKeyStep = 1;
constexpr int32_t kCtrlKeyStep = 10;

enum class KeyDownCommand : uint8_t {
  kNone,
  kMove,        // Left += dx, Top += dy
  kResize,      // Width += dwidth, Height += dheight; the top-left corner stays
  kHideToTray,  // MinimizeToTrayBar1Click
  kShowAbout,   // About1Click
};

struct KeyDownAction {
  KeyDownCommand command = KeyDownCommand::kNone;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t dwidth = 0;
  int32_t dheight = 0;
  friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

// Alt is deliberately not a parameter: it changes nothing in the key-down table.
KeyDownAction DecideKeyDown(uint16_t key, bool shift, bool ctrl, TRulerDirection dir);

enum class KeyPressAction : uint8_t {
  kNone,
  kFlip,
  kNextStyle,
  kSnapTop,
  kSnapBottom,
  kSnapLeft,
  kSnapRight,
};

// `ch` is one byte of the system's ANSI code page, as the window's character event delivers it.
KeyPressAction DecideKeyPress(char ch);

// The style index after the "next style" key: one up, back to 0 past `lastIndex`.
int32_t NextStyleIndex(int32_t current, int32_t lastIndex);

// The window's new top-left corner for a snap action; any other action returns `current`.
// `workArea` is the work area of the monitor that holds the ruler: T puts the ruler's top on
// its top edge, B its bottom on its bottom edge, L and R likewise for left and right. Only the
// named coordinate changes.
Point SnapPosition(KeyPressAction action, Point current, Size window, const Rect& workArea);

}  // namespace core
