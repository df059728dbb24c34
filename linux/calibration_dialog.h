#pragma once
// The calibration dialog (core/measure/calibration_dialog.h): modal, over the ruler and above it as
// the ruler stays above other windows. The line that says how long the ruler is, a box for the real
// length, its unit, OK and Cancel; Enter is OK, Esc Cancel.

#include <QDialog>
#include <cstdint>
#include <optional>

#include "core/measure/units.h"

class QComboBox;
class QLineEdit;

namespace linuxui {

class CalibrationDialog : public QDialog {
 public:
  CalibrationDialog(QWidget* ruler, int32_t devicePixels, core::LengthUnit suggested);

  // The number as typed and the unit chosen.
  core::RealLength Answer() const;

 private:
  QLineEdit* number_ = nullptr;
  QComboBox* unit_ = nullptr;
};

// Shows the dialog and waits for it; nothing when it is cancelled.
std::optional<core::RealLength> AskRealLength(QWidget* ruler, int32_t devicePixels,
                                              core::LengthUnit suggested);

}  // namespace linuxui
