/*
 * Drives the calibration dialog as a user would, with key events and button clicks, and as its
 * model would, with SetView. What the user does comes out as CalibrationInput values through the
 * handler given to the dialog, and the Shown fixture collects them. The text and the unit are not
 * part of those values: they are read from the dialog with Text and Unit.
 */
#include "linux/calibration_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

namespace {

using core::CalibrationInput;
using core::LengthUnit;

// 13.23 cm is what 500 pixels come to at 96 pixels per inch: 500 / 96 * 2.54. The empty string is
// the fault message, and the last value enables Reset.
const core::CalibrationView kView{"The ruler is 500 pixels long. How long is it on a real ruler?",
                                  "13.23", LengthUnit::kCentimeters, "", true};

// sendEvent delivers before it returns and does not take the event over, so the event can live on
// the stack and the effect can be checked on the next line.
void Key(QWidget* to, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &press);
}

void Type(QWidget* to, const QString& text) {
  // Qt's letter codes are those of the capitals, so the code sent for a small m is not Key_M; the
  // field inserts the event's text, which is why that is passed too.
  for (const QChar ch : text) Key(to, ch.unicode(), QString(ch));
}

// A dialog shown with kView, that records what it hands on.
struct Shown {
  std::vector<CalibrationInput> inputs;
  // Declared after inputs, so the list exists before the handler can run and outlives the dialog.
  // The handler holds this, so a Shown must stay where it was made.
  linuxui::CalibrationDialog dialog{nullptr, [this](CalibrationInput i) { inputs.push_back(i); }};
  Shown() {
    dialog.SetView(kView);
    dialog.ShowAt({10, 10}, true);
  }
  QLineEdit* Field() { return dialog.findChild<QLineEdit*>(); }
  QPushButton* Button(const char* caption) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (b->text() == QString::fromUtf8(caption)) return b;
    }
    return nullptr;
  }
  // The label showing `text`, or none.
  QLabel* Label(const std::string& text) {
    // Searching by the text shown keeps the tests free of widget names; a null result means that
    // no label shows it.
    for (QLabel* l : dialog.findChildren<QLabel*>()) {
      if (l->text() == QString::fromStdString(text)) return l;
    }
    return nullptr;
  }
};

TEST(CalibrationDialog, ShowsTheViewAndTheFieldSelectedForTypingOver) {
  Shown s;
  ASSERT_NE(s.Label(kView.prompt), nullptr);
  EXPECT_EQ(s.dialog.Text(), "13.23");
  EXPECT_EQ(s.Field()->selectedText(), "13.23");
  EXPECT_EQ(s.dialog.Unit(), LengthUnit::kCentimeters);
  EXPECT_TRUE(s.Button("Reset")->isEnabled());
  // The first character replaces the selected 13.23; were nothing selected, the text would be
  // added to it.
  Type(s.Field(), "85,6 mm");
  EXPECT_EQ(s.dialog.Text(), "85,6 mm");
  for (const LengthUnit unit : core::kCalibrationUnits) {
    core::CalibrationView view = kView;
    view.unit = unit;
    view.resetEnabled = false;
    s.dialog.SetView(view);
    EXPECT_EQ(s.dialog.Unit(), unit);
    EXPECT_FALSE(s.Button("Reset")->isEnabled());
  }
  // Covers the unit changes made by SetView above, which must not come back as kUnitChosen, and
  // the typing as well.
  EXPECT_TRUE(s.inputs.empty()) << "the model's own settings hand nothing on";
}

// The field keeps the caret where the user left it unless the view asks for another text.
TEST(CalibrationDialog, TheViewLeavesAFieldThatAgreesAlone) {
  Shown s;
  Type(s.Field(), "8.5");
  // Typing left the caret at 3. Setting the same text again would put it at the end, so a caret
  // still at 1 shows that the field was not written.
  s.Field()->setCursorPosition(1);
  core::CalibrationView view = kView;
  view.field = "8.5";
  view.prompt = "The ruler is 501 pixels long. How long is it on a real ruler?";
  s.dialog.SetView(view);
  EXPECT_EQ(s.Field()->cursorPosition(), 1);
  EXPECT_NE(s.Label(view.prompt), nullptr);
  view.field = "13.26";
  s.dialog.SetView(view);
  EXPECT_EQ(s.dialog.Text(), "13.26");
}

// What OK found wrong shows in red in the room kept for it: the dialog does not grow, so it
// never grows over the ruler beside it.
TEST(CalibrationDialog, AFaultShowsInTheDialogWithoutMovingAnything) {
  Shown s;
  // Taken while the message is empty, so it shows whether the room was there from the start.
  const core::Size before = s.dialog.OuterSize();
  core::CalibrationView view = kView;
  view.message =
      "On any screen a ruler 32767 pixels long is between 83.3 and 1660 cm long, not 0,5 cm.";
  s.dialog.SetView(view);
  QLabel* fault = s.Label(view.message);
  ASSERT_NE(fault, nullptr);
  // A widget is visible only when its window is, so this relies on Shown having shown the dialog.
  EXPECT_TRUE(fault->isVisible());
  EXPECT_EQ(fault->palette().color(QPalette::WindowText), QColor(0xA0, 0x00, 0x00));
  EXPECT_EQ(s.dialog.OuterSize(), before);
  EXPECT_TRUE(s.inputs.empty());
}

// Enter, Esc, the buttons and the close box only say what the user asked for: the model
// decides whether the dialog closes.
TEST(CalibrationDialog, EveryAnswerIsHandedOnAndNoneClosesTheDialog) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing and get the dialog as an
    // argument.
    void (*act)(Shown&);
    CalibrationInput input;
  };
  const Case cases[] = {
      {"Enter", [](Shown& s) { Key(s.Field(), Qt::Key_Return); }, CalibrationInput::kAccept},
      {"keypad Enter", [](Shown& s) { Key(s.Field(), Qt::Key_Enter); }, CalibrationInput::kAccept},
      {"OK", [](Shown& s) { s.Button("OK")->click(); }, CalibrationInput::kAccept},
      {"Esc", [](Shown& s) { Key(s.Field(), Qt::Key_Escape); }, CalibrationInput::kCancel},
      {"Cancel", [](Shown& s) { s.Button("Cancel")->click(); }, CalibrationInput::kCancel},
      {"the close box", [](Shown& s) { s.dialog.close(); }, CalibrationInput::kCancel},
      {"Reset", [](Shown& s) { s.Button("Reset")->click(); }, CalibrationInput::kReset},
      {"Down in the unit choice",
       [](Shown& s) { Key(s.dialog.findChild<QComboBox*>(), Qt::Key_Down); },
       CalibrationInput::kUnitChosen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case, so that the list holds the inputs of one act alone.
    Shown s;
    c.act(s);
    // Exactly one input: an Enter handled by both the field and a default button would show here
    // as two.
    EXPECT_EQ(s.inputs, std::vector<CalibrationInput>{c.input});
    EXPECT_TRUE(s.dialog.isVisible());
  }
}

TEST(CalibrationDialog, TheUnitChosenByTheUserIsTheOneItGives) {
  Shown s;
  // kView starts at centimetres, and Down moves the choice one entry on without opening the list.
  Key(s.dialog.findChild<QComboBox*>(), Qt::Key_Down);
  EXPECT_EQ(s.dialog.Unit(), LengthUnit::kInches);  // after cm
}

}  // namespace
