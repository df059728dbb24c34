#include "core/keys.h"

namespace core {

namespace {

KeyDownAction Move(int32_t dx, int32_t dy) {
  return {.command = KeyDownCommand::kMove, .dx = dx, .dy = dy};
}

KeyDownAction Resize(int32_t dwidth, int32_t dheight) {
  return {.command = KeyDownCommand::kResize, .dwidth = dwidth, .dheight = dheight};
}

KeyDownAction MoveFor(uint16_t key, int32_t step) {
  switch (key) {
    case keys::kUp:
      return Move(0, -step);
    case keys::kDown:
      return Move(0, step);
    case keys::kLeft:
      return Move(-step, 0);
    case keys::kRight:
      return Move(step, 0);
    default:
      return {};
  }
}

// Only the two arrows that point along the ruler change its length. A direction byte other
// than 0 or 1 (hand-edited settings) matches neither orientation, so nothing is resized.
KeyDownAction ResizeFor(uint16_t key, int32_t step, TRulerDirection dir) {
  if (dir == rdHorizontal) {
    if (key == keys::kLeft) return Resize(-step, 0);
    if (key == keys::kRight) return Resize(step, 0);
  } else if (dir == rdVertical) {
    if (key == keys::kUp) return Resize(0, -step);
    if (key == keys::kDown) return Resize(0, step);
  }
  return {};
}

char AsciiLower(char ch) {
  // No locale: bytes 0x80..0xFF are code-page characters whose case we must not guess.
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

KeyDownAction DecideKeyDown(uint16_t key, bool shift, bool ctrl, TRulerDirection dir) {
  if (key == keys::kEscape) return {.command = KeyDownCommand::kHideToTray};
  if (key == keys::kF1) return {.command = KeyDownCommand::kShowAbout};
  const int32_t step = ctrl ? kCtrlKeyStep : kKeyStep;
  return shift ? ResizeFor(key, step, dir) : MoveFor(key, step);
}

KeyPressAction DecideKeyPress(char ch) {
  switch (AsciiLower(ch)) {
    case 'f':
    case ' ':
      return KeyPressAction::kFlip;
    case 's':
      return KeyPressAction::kNextStyle;
    case 't':
      return KeyPressAction::kSnapTop;
    case 'b':
      return KeyPressAction::kSnapBottom;
    case 'l':
      return KeyPressAction::kSnapLeft;
    case 'r':
      return KeyPressAction::kSnapRight;
    default:
      return KeyPressAction::kNone;
  }
}

int32_t NextStyleIndex(int32_t current, int32_t lastIndex) {
  // A negative index only comes from a hand-edited settings file. Stepping it by one would
  // stay outside the table (-5 -> -4), so the key starts the cycle over at the first style,
  // as it does past the last one. Comparing before adding also keeps INT32_MAX from overflowing.
  if (current < 0 || current >= lastIndex) return 0;
  return current + 1;
}

Point SnapPosition(KeyPressAction action, Point current, Size window, const Rect& workArea) {
  switch (action) {
    case KeyPressAction::kSnapTop:
      current.y = workArea.top;
      break;
    case KeyPressAction::kSnapBottom:
      current.y = workArea.bottom - window.height;
      break;
    case KeyPressAction::kSnapLeft:
      current.x = workArea.left;
      break;
    case KeyPressAction::kSnapRight:
      current.x = workArea.right - window.width;
      break;
    default:
      break;
  }
  return current;
}

}  // namespace core
