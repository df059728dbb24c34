/*
 * Builds Qt key presses by hand and checks what TranslateKey makes of them. One press gives
 * several independent results: the key for commands, the Shift and Ctrl states, and the characters
 * typed, with those typed under Alt kept in a field of their own. A press can therefore be kOther
 * as a key and still carry a character.
 */
#include "linux/key_map.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "core/menu/keys.h"

namespace {

struct Case {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  // The text Qt would give with the press. It is set apart from the key code because the two need
  // not agree: Ctrl+F has the key F but the text 0x06.
  QString text;
  core::Key expected;
  bool shift, ctrl;
  // One byte for each character: U+00E9 becomes E9, and U+20AC, which lies outside Latin-1,
  // becomes a question mark.
  std::string characters;
};

TEST(TranslateKey, GivesTheKeyShiftCtrlAndTheCharactersTyped) {
  using enum core::Key;
  // Arrows and function keys come with no text and so expect no characters, while Esc, Backspace
  // and Delete expect both a key and a control character.
  const Case cases[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier, {}, kLeft, false, false, ""},
      {"Shift+Ctrl+Right",
       Qt::Key_Right,
       Qt::ShiftModifier | Qt::ControlModifier,
       {},
       kRight,
       true,
       true,
       ""},
      {"Alt+Up: Alt is not a modifier the tables know",
       Qt::Key_Up,
       Qt::AltModifier,
       {},
       kUp,
       false,
       false,
       ""},
      {"Esc types 0x1B", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), kEscape, false,
       false, "\x1b"},
      {"F1", Qt::Key_F1, Qt::ShiftModifier, {}, kF1, true, false, ""},
      {"Space acts only as a character", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), kOther,
       false, false, " "},
      {"f", Qt::Key_F, Qt::NoModifier, QStringLiteral("f"), kOther, false, false, "f"},
      {"Shift+F", Qt::Key_F, Qt::ShiftModifier, QStringLiteral("F"), kOther, true, false, "F"},
      {"Ctrl+F types a control character", Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"),
       kOther, false, true, "\x06"},
      {"Alt+F types no plain character, as on Windows", Qt::Key_F, Qt::AltModifier, QStringLiteral("f"),
       kOther, false, false, ""},
      {"Backspace types 0x08", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\x08"),
       kBackspace, false, false, "\x08"},
      {"Delete types 0x7F", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), kDelete, false,
       false, "\x7f"},
      {"the keypad's Delete is Delete",
       Qt::Key_Delete,
       Qt::KeypadModifier,
       {},
       kDelete,
       false,
       false,
       ""},
      {"F2 is no key the ruler reads", Qt::Key_F2, Qt::NoModifier, {}, kOther, false, false, ""},
      {"e acute is its Latin-1 byte", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), kOther,
       false, false, "\xe9"},
      {"the euro sign has no byte", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), kOther,
       false, false, "?"},
  };
  for (const Case& c : cases) {
    // TranslateKey only reads the event, so it needs no widget and no event loop.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const linuxui::TranslatedKey k = linuxui::TranslateKey(event);
    EXPECT_EQ(k.key, c.expected) << c.what;
    EXPECT_EQ(k.modifiers.shift, c.shift) << c.what;
    EXPECT_EQ(k.modifiers.ctrl, c.ctrl) << c.what;
    EXPECT_EQ(k.characters, c.characters) << c.what;
  }
  // What is typed with Alt comes apart, as Windows sends it in a message of its own.
  const QKeyEvent altM(QEvent::KeyPress, Qt::Key_M, Qt::AltModifier, QStringLiteral("m"));
  EXPECT_EQ(linuxui::TranslateKey(altM).altCharacters, "m");
  // Were the m in both fields, a caller reading both would act on it twice.
  EXPECT_EQ(linuxui::TranslateKey(altM).characters, "");
}

}  // namespace
