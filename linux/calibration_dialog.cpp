#include "linux/calibration_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ruler/ruler_model.h"

namespace linuxui {
namespace {

constexpr int kLongestLength = 32;  // characters a length may have
// What OK found wrong stands out from the dialog's other lines.
const QColor kFaultColor(0xA0, 0x00, 0x00);

QString QText(const std::string& s) {
  return QString::fromStdString(s);
}

QLabel* WrappedLabel(const QString& text, int width) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFixedWidth(width);
  return label;
}

}  // namespace

CalibrationDialog::CalibrationDialog(QWidget* ruler,
                                     std::function<void(core::CalibrationInput)> onInput)
    : QDialog(ruler, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      onInput_(std::move(onInput)) {
  setWindowTitle(QString::fromUtf8(core::kCalibrationTitle));
  setModal(false);
  // As wide as the prompt of the longest ruler, so that the prompt never wraps and the dialog
  // keeps its size while the ruler changes.
  const int width =
      fontMetrics().horizontalAdvance(QText(core::CalibrationPrompt(core::kMaxRulerLength))) + 8;
  auto* layout = new QVBoxLayout(this);
  prompt_ = WrappedLabel(QString(), width);
  layout->addWidget(prompt_);
  layout->addWidget(WrappedLabel(QString::fromUtf8(core::kCalibrationExample), width));
  auto* length = new QHBoxLayout;
  number_ = new QLineEdit;
  number_->setMaxLength(kLongestLength);
  unit_ = new QComboBox;
  for (const core::LengthUnit unit : core::kCalibrationUnits) {
    unit_->addItem(QString::fromUtf8(core::CalibrationUnitName(unit)), static_cast<int>(unit));
  }
  length->addWidget(number_, 1);
  length->addWidget(unit_);
  layout->addLayout(length);
  // Two lines held for a fault, so that one coming or going moves nothing.
  message_ = WrappedLabel(QString(), width);
  message_->setMinimumHeight(2 * message_->fontMetrics().lineSpacing());
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette red = message_->palette();
  red.setColor(QPalette::WindowText, kFaultColor);
  message_->setPalette(red);
  layout->addWidget(message_);
  auto* buttons = new QDialogButtonBox;
  reset_ =
      buttons->addButton(QString::fromUtf8(core::kCalibrationReset), QDialogButtonBox::ResetRole);
  QPushButton* ok =
      buttons->addButton(QString::fromUtf8(core::kCalibrationOk), QDialogButtonBox::AcceptRole);
  QPushButton* cancel =
      buttons->addButton(QString::fromUtf8(core::kCalibrationCancel), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // Enter in the number box. Only once in the dialog: else the dialog takes its first button,
  // Reset.
  ok->setDefault(true);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ok, &QPushButton::clicked, this, [this] { Hand(core::CalibrationInput::kAccept); });
  connect(cancel, &QPushButton::clicked, this, [this] { Hand(core::CalibrationInput::kCancel); });
  connect(reset_, &QPushButton::clicked, this, [this] { Hand(core::CalibrationInput::kReset); });
  // Only the user's choice: the model's own setting of the unit raises no `activated`.
  connect(unit_, &QComboBox::activated, this,
          [this] { Hand(core::CalibrationInput::kUnitChosen); });
  number_->setFocus();
}

void CalibrationDialog::Hand(core::CalibrationInput input) {
  if (onInput_) onInput_(input);
}

void CalibrationDialog::accept() {
  Hand(core::CalibrationInput::kAccept);
}

void CalibrationDialog::reject() {
  Hand(core::CalibrationInput::kCancel);
}

void CalibrationDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  Hand(core::CalibrationInput::kCancel);
}

void CalibrationDialog::SetView(const core::CalibrationView& view) {
  prompt_->setText(QText(view.prompt));
  if (number_->text() != QText(view.field)) number_->setText(QText(view.field));
  unit_->setCurrentIndex(unit_->findData(static_cast<int>(view.unit)));
  message_->setText(QText(view.message));
  reset_->setEnabled(view.resetEnabled);
  layout()->activate();
}

core::Size CalibrationDialog::OuterSize() const {
  const QSize outer = frameGeometry().size() * devicePixelRatioF();
  return {outer.width(), outer.height()};
}

void CalibrationDialog::ShowAt(core::Point place, bool activate) {
  // Qt places windows by their frame, in its scaled pixels.
  const qreal f = devicePixelRatioF();
  move(qRound(place.x / f), qRound(place.y / f));
  if (activate) {
    show();
    raise();
    activateWindow();
    number_->setFocus();
    number_->selectAll();
  } else if (!isVisible()) {
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  outerSize_ = OuterSize();
}

std::string CalibrationDialog::Text() const {
  return number_->text().toStdString();
}

core::LengthUnit CalibrationDialog::Unit() const {
  return static_cast<core::LengthUnit>(unit_->currentData().toInt());
}

// The window manager's frame comes after the dialog is first shown, and the screen's scale may
// change: the model places it anew by its new size.
void CalibrationDialog::SizeMayHaveChanged() {
  if (!isVisible() || OuterSize() == outerSize_) return;
  outerSize_ = OuterSize();
  Hand(core::CalibrationInput::kResized);
}

void CalibrationDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  SizeMayHaveChanged();
}

void CalibrationDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeMayHaveChanged();
}

}  // namespace linuxui
