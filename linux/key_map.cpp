/*
 * Turns a Qt key event into the ruler's key, Shift and Ctrl flags and typed bytes, choosing one of
 * two strings by whether Alt is held.
 */
#include "linux/key_map.h"

#include <QKeyEvent>

namespace linuxui {
namespace {

constexpr core::KeyCode<int> kQtKeys[] = {
    {Qt::Key_Escape, core::Key::kEscape},       {Qt::Key_F1, core::Key::kF1},
    {Qt::Key_Left, core::Key::kLeft},           {Qt::Key_Up, core::Key::kUp},
    {Qt::Key_Right, core::Key::kRight},         {Qt::Key_Down, core::Key::kDown},
    {Qt::Key_Backspace, core::Key::kBackspace}, {Qt::Key_Delete, core::Key::kDelete}};

}  // namespace

TranslatedKey TranslateKey(const QKeyEvent& event) {
  TranslatedKey k;
  k.key = core::KeyFromTable(kQtKeys, event.key());
  k.modifiers.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  k.modifiers.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  std::string& typed =
      event.modifiers().testFlag(Qt::AltModifier) ? k.altCharacters : k.characters;
  for (const QChar c : event.text()) {
    if (c.isLowSurrogate()) continue;  // one character, already counted by its high half
    // Values below 0x100 keep their number as one byte, so 0xE9 stays 0xE9, while 0x20AC becomes
    // "?"; a surrogate pair gives one "?".
    typed += c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
  }
  return k;
}

}  // namespace linuxui
