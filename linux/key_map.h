#pragma once
// Qt's key events in the terms the ruler's key tables use: a Windows virtual-key code with
// Shift and Ctrl for the key itself, then the 8-bit characters the key typed.

#include <cstdint>
#include <string>

class QKeyEvent;

namespace linuxui {

struct TranslatedKey {
  uint16_t virtualKey = 0;  // 0: a key the tables have no code for
  bool shift = false;
  bool ctrl = false;
  // The characters the key typed, one byte each: Latin-1 where the character has one, "?"
  // otherwise. Empty for keys that type nothing and for anything typed with Alt held, as
  // Windows then sends no character message.
  std::string characters;
};

TranslatedKey TranslateKey(const QKeyEvent& event);

}  // namespace linuxui
