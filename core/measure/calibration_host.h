#pragma once
// The calibration dialog's side of a front-end's ruler window (MeasureWindow), the same on every
// platform: the dialog is made when the model first shows it, so that a ruler that is never
// calibrated never makes one, and whatever the model asks of it before then has nothing to do.
// `Dialog` is the front-end's dialog, with
//   void SetView(const CalibrationView&);  Size OuterSize() const;
//   void ShowAt(Point place, bool activate);  void Hide();
//   std::string Text() const;  LengthUnit Unit() const;
// as MeasureWindow's calibration requests say.

#include <string>

#include "core/base/geometry.h"
#include "core/measure/calibration_dialog.h"

namespace core {

template <typename Window, typename Dialog>
class CalibrationHost : public Window {
 public:
  void SetCalibrationView(const CalibrationView& view) override {
    if (!dialog_) dialog_ = MakeCalibrationDialog();
    dialog_->SetView(view);
  }
  Size CalibrationSize() const override { return dialog_ ? dialog_->OuterSize() : Size{}; }
  void ShowCalibration(Point place, bool activate) override {
    if (dialog_) dialog_->ShowAt(place, activate);
  }
  void HideCalibration() override {
    if (dialog_) dialog_->Hide();
  }
  std::string CalibrationText() const override { return dialog_ ? dialog_->Text() : std::string(); }
  LengthUnit CalibrationUnit() const override {
    return dialog_ ? dialog_->Unit() : LengthUnit::kCentimeters;
  }

 protected:
  // Makes the dialog, which the front-end keeps until the window goes.
  virtual Dialog* MakeCalibrationDialog() = 0;

 private:
  Dialog* dialog_ = nullptr;
};

}  // namespace core
