#pragma once
// Qt's key events in the ruler's terms: the key itself (those the ruler reads, else
// `core::Key::kOther`) with Shift and Ctrl, then the 8-bit characters the key typed.

#include <string>

#include "core/menu/keys.h"

class QKeyEvent;

namespace linuxui {

struct TranslatedKey {
  core::Key key = core::Key::kOther;
  core::KeyModifiers modifiers;
  // The characters the key typed, one byte each: Latin-1 where the character has one, "?"
  // otherwise. Empty for keys that type nothing; what is typed with Alt held is in
  // `altCharacters` instead, as Windows then sends a character message of its own.
  std::string characters;
  std::string altCharacters;
};

TranslatedKey TranslateKey(const QKeyEvent& event);

}  // namespace linuxui
