#include "linux/key_map.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "core/keys.h"

namespace {

struct Case {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  uint16_t virtualKey;
  bool shift, ctrl;
  std::string characters;
};

TEST(TranslateKey, GivesTheWindowsKeyCodeShiftCtrlAndTheCharactersTyped) {
  const Case cases[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier, {}, core::keys::kLeft, false, false, ""},
      {"Shift+Ctrl+Right",
       Qt::Key_Right,
       Qt::ShiftModifier | Qt::ControlModifier,
       {},
       core::keys::kRight,
       true,
       true,
       ""},
      {"Alt+Up: Alt is not a modifier the tables know",
       Qt::Key_Up,
       Qt::AltModifier,
       {},
       core::keys::kUp,
       false,
       false,
       ""},
      {"Esc types 0x1B", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"),
       core::keys::kEscape, false, false, "\x1b"},
      {"F1", Qt::Key_F1, Qt::ShiftModifier, {}, core::keys::kF1, true, false, ""},
      {"Space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), core::keys::kSpace, false,
       false, " "},
      {"f", Qt::Key_F, Qt::NoModifier, QStringLiteral("f"), 'F', false, false, "f"},
      {"Shift+F", Qt::Key_F, Qt::ShiftModifier, QStringLiteral("F"), 'F', true, false, "F"},
      {"Ctrl+F types a control character", Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"),
       'F', false, true, "\x06"},
      {"Alt+F types nothing, as on Windows", Qt::Key_F, Qt::AltModifier, QStringLiteral("f"), 'F',
       false, false, ""},
      {"e acute is its Latin-1 byte", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0,
       false, false, "\xe9"},
      {"the euro sign has no byte", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), 0,
       false, false, "?"},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const linuxui::TranslatedKey k = linuxui::TranslateKey(event);
    EXPECT_EQ(k.virtualKey, c.virtualKey) << c.what;
    EXPECT_EQ(k.shift, c.shift) << c.what;
    EXPECT_EQ(k.ctrl, c.ctrl) << c.what;
    EXPECT_EQ(k.characters, c.characters) << c.what;
  }
}

}  // namespace
