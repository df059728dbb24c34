#pragma once
// The calibration dialog (core/measure/calibration_dialog.h): how long the ruler is in pixels, a
// thing of known length, a box for the real length, "mm", "cm" or "in", a line for what OK
// found wrong, Reset, OK and Cancel. It does not block the ruler, and stays above it since the
// ruler owns it. It hands on what the user does there (OnInput) and shows and hides only when
// the model asks: Enter is OK and Esc Cancel, as in any dialog, but neither closes it by
// itself. Laid out for 96 pixels per inch and scaled for its screen, as the About window is.

#include <array>
#include <functional>

#include "core/base/geometry.h"
#include "core/measure/calibration_dialog.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

class CalibrationDialog : public ui::Form {
 public:
  explicit CalibrationDialog(std::function<void(core::CalibrationInput)> onInput);

  void SetView(const core::CalibrationView& view);
  // Its size on the screen, frame included.
  core::Size OuterSize() const { return {Width(), Height()}; }
  // Its outer top-left corner at `place`, shown; with `activate`, in front and active, the
  // field's text selected.
  void ShowAt(core::Point place, bool activate);
  std::string Text() const;
  core::LengthUnit Unit() const;

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  HWND MakeControl(const wchar_t* cls, const char* text, DWORD style, DWORD exStyle, int id);
  void ApplyScale();
  void Hand(core::CalibrationInput input);

  std::function<void(core::CalibrationInput)> onInput_;
  ui::UniqueFont font_;  // before the controls, which use it until they go
  ui::UniqueWindow prompt_, example_, edit_, message_, reset_, ok_, cancel_;
  std::array<ui::UniqueWindow, std::size(core::kCalibrationUnits)> units_;
  core::Size outerSize_;  // as last handed on
};
