#pragma once
// The calibration dialog (core/measure/calibration_dialog.h): how long the ruler is in pixels, a
// thing of known length, a box for the real length and its unit, a line for what OK found
// wrong, Reset, OK and Cancel. It does not block the ruler, and stays above it as the ruler stays
// above other windows. It hands on what the user does there (OnInput) and shows and hides only
// when the model asks: Enter is OK and Esc Cancel, but neither closes it by itself.

#include <QDialog>
#include <functional>
#include <string>

#include "core/base/geometry.h"
#include "core/measure/calibration_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace linuxui {

class CalibrationDialog : public QDialog {
 public:
  CalibrationDialog(QWidget* ruler, std::function<void(core::CalibrationInput)> onInput);

  void SetView(const core::CalibrationView& view);
  // The outer size, the window manager's frame included (known once it is shown), in device
  // pixels.
  core::Size OuterSize() const;
  // Its outer top-left corner at `place` (device pixels), shown; with `activate`, in front and
  // active, the field's text selected.
  void ShowAt(core::Point place, bool activate);
  void Hide() { hide(); }
  std::string Text() const;
  core::LengthUnit Unit() const;

  // Enter, Esc and the close box only hand on what the user asked for.
  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Hand(core::CalibrationInput input);
  void SizeMayHaveChanged();

  std::function<void(core::CalibrationInput)> onInput_;
  QLabel* prompt_ = nullptr;
  QLineEdit* number_ = nullptr;
  QComboBox* unit_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* reset_ = nullptr;
  core::Size outerSize_;  // as last handed on
};

}  // namespace linuxui
