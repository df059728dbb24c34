#include "linux/calibration_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>

namespace {

using core::LengthUnit;

void Key(QWidget* to, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &press);
}

TEST(CalibrationDialog, TheSuggestedUnitIsChosenFirst) {
  for (const LengthUnit suggested : {LengthUnit::kCentimeters, LengthUnit::kInches}) {
    linuxui::CalibrationDialog dialog(nullptr, 500, suggested);
    EXPECT_EQ(dialog.Answer().unit, suggested);
    EXPECT_EQ(dialog.Answer().text, "");
  }
}

TEST(CalibrationDialog, EnterTakesTheNumberAsTypedAndEscCancels) {
  struct Case {
    int key;
    QDialog::DialogCode result;
  };
  for (const Case c : {Case{Qt::Key_Return, QDialog::Accepted},
                       {Qt::Key_Enter, QDialog::Accepted},
                       {Qt::Key_Escape, QDialog::Rejected}}) {
    linuxui::CalibrationDialog dialog(nullptr, 500, LengthUnit::kInches);
    dialog.setResult(-1);
    dialog.show();
    auto* number = dialog.findChild<QLineEdit*>();
    ASSERT_NE(number, nullptr);
    for (const QChar ch : QStringLiteral("13,2")) Key(number, ch.unicode(), QString(ch));
    dialog.findChild<QComboBox*>()->setCurrentIndex(0);
    Key(number, c.key);
    EXPECT_EQ(dialog.result(), c.result) << c.key;
    EXPECT_FALSE(dialog.isVisible()) << c.key;
    EXPECT_EQ(dialog.Answer().text, "13,2");
    EXPECT_EQ(dialog.Answer().unit, LengthUnit::kCentimeters);
  }
}

}  // namespace
