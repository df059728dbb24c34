#include "core/menu/keys.h"

namespace core {

namespace {

KeyDownAction Move(int32_t dx, int32_t dy) {
  return {.command = KeyDownCommand::kMove, .dx = dx, .dy = dy};
}

KeyDownAction Resize(int32_t dwidth, int32_t dheight) {
  return {.command = KeyDownCommand::kResize, .dwidth = dwidth, .dheight = dheight};
}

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

// Only the two arrows that point along the ruler change its length. A direction byte other
// than 0 or 1 (hand-edited settings) matches neither orientation, so nothing is resized.
KeyDownAction ResizeFor(Key key, int32_t step, TRulerDirection dir) {
  if (dir == rdHorizontal) {
    if (key == Key::kLeft) return Resize(-step, 0);
    if (key == Key::kRight) return Resize(step, 0);
  } else if (dir == rdVertical) {
    if (key == Key::kUp) return Resize(0, -step);
    if (key == Key::kDown) return Resize(0, step);
  }
  return {};
}

char AsciiLower(char ch) {
  // No locale: bytes 0x80..0xFF are code-page characters whose case we must not guess.
  return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

KeyDownAction DecideKeyDown(Key key, KeyModifiers modifiers, TRulerDirection dir) {
  if (key == Key::kEscape) return {.command = KeyDownCommand::kHideToTray};
  if (key == Key::kF1) return {.command = KeyDownCommand::kShowAbout};
  if (key == Key::kBackspace) return {.command = KeyDownCommand::kRemoveLastMark};
  if (key == Key::kDelete) return {.command = KeyDownCommand::kClearMarks};
  const int32_t step = modifiers.ctrl ? kCtrlKeyStep : kKeyStep;
  return modifiers.shift ? ResizeFor(key, step, dir) : MoveFor(key, step);
}

CharacterAction DecideCharacter(char ch) {
  switch (AsciiLower(ch)) {
    case 'f':
    case ' ':
      return CharacterAction::kFlip;
    case 's':
      return CharacterAction::kNextStyle;
    case 'u':
      return CharacterAction::kNextUnit;
    case 'm':
      return CharacterAction::kAddMark;
    case 'g':
      return CharacterAction::kNextGuides;
    case 'o':
      return CharacterAction::kNextOpacity;
    case 'z':
      return CharacterAction::kToggleLoupe;
    case '+':
    case '=':  // the + key without Shift
      return CharacterAction::kZoomIn;
    case '-':
      return CharacterAction::kZoomOut;
    case '\x03':
      return CharacterAction::kCopyColor;
    case 't':
      return CharacterAction::kSnapTop;
    case 'b':
      return CharacterAction::kSnapBottom;
    case 'l':
      return CharacterAction::kSnapLeft;
    case 'r':
      return CharacterAction::kSnapRight;
    default:
      return CharacterAction::kNone;
  }
}

int32_t NextStyleIndex(int32_t current, int32_t lastIndex) {
  // A negative index only comes from a hand-edited settings file. Stepping it by one would
  // stay outside the table (-5 -> -4), so the key starts the cycle over at the first style,
  // as it does past the last one. Comparing before adding also keeps INT32_MAX from overflowing.
  if (current < 0 || current >= lastIndex) return 0;
  return current + 1;
}

Point SnapPosition(CharacterAction action, Point current, Size window, const Rect& workArea) {
  switch (action) {
    case CharacterAction::kSnapTop:
      current.y = workArea.top;
      break;
    case CharacterAction::kSnapBottom:
      current.y = workArea.bottom - window.height;
      break;
    case CharacterAction::kSnapLeft:
      current.x = workArea.left;
      break;
    case CharacterAction::kSnapRight:
      current.x = workArea.right - window.width;
      break;
    default:
      break;
  }
  return current;
}

}  // namespace core
