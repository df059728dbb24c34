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
  // otherwise. Empty for keys that type nothing and for anything typed with Alt held, as
  // Windows then sends no character message.
  std::string characters;
};

TranslatedKey TranslateKey(const QKeyEvent& event);

}  // namespace linuxui
