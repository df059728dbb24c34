#include "linux/calibration_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/measure/calibration_dialog.h"

namespace linuxui {

CalibrationDialog::CalibrationDialog(QWidget* ruler, int32_t devicePixels,
                                     core::LengthUnit suggested)
    : QDialog(ruler, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromUtf8(core::kCalibrationTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromStdString(core::CalibrationPrompt(devicePixels))));
  auto* length = new QHBoxLayout;
  number_ = new QLineEdit;
  unit_ = new QComboBox;
  for (const core::LengthUnit unit : core::kCalibrationUnits) {
    unit_->addItem(QString::fromUtf8(core::CalibrationUnitName(unit)), static_cast<int>(unit));
  }
  unit_->setCurrentIndex(unit_->findData(static_cast<int>(suggested)));
  length->addWidget(number_, 1);
  length->addWidget(unit_);
  layout->addLayout(length);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QString::fromUtf8(core::kCalibrationOk));
  ok->setDefault(true);  // Enter in the number box
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(core::kCalibrationCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  number_->setFocus();
}

core::RealLength CalibrationDialog::Answer() const {
  return {number_->text().toStdString(),
          static_cast<core::LengthUnit>(unit_->currentData().toInt())};
}

std::optional<core::RealLength> AskRealLength(QWidget* ruler, int32_t devicePixels,
                                              core::LengthUnit suggested) {
  CalibrationDialog dialog(ruler, devicePixels, suggested);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

}  // namespace linuxui
