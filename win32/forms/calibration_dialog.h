#pragma once
// The calibration dialog (core/measure/calibration_dialog.h): how long the ruler is in pixels, a
// box for its real length, "cm" or "in", OK and Cancel. Modal over the ruler, and above it since
// the ruler owns it; Enter is OK and Esc Cancel. Laid out for 96 pixels per inch and scaled
// for its screen, as the About window is.

#include <array>
#include <cstdint>
#include <optional>

#include "core/base/geometry.h"
#include "core/measure/units.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

class CalibrationDialog : public ui::Form {
 public:
  CalibrationDialog(int32_t devicePixels, core::LengthUnit suggested);

  // Shows the dialog centred in `area` and keeps `owner` from input until OK (the length as
  // typed, and its unit) or Cancel (nothing).
  std::optional<core::RealLength> Ask(ui::Form& owner, const core::Rect& area);

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  HWND MakeControl(const wchar_t* cls, const char* text, DWORD style, DWORD exStyle, int id);
  void ApplyScale();
  void CentreIn(const core::Rect& area);
  void Accept();

  ui::UniqueFont font_;  // before the controls, which use it until they go
  ui::UniqueWindow prompt_, edit_, ok_, cancel_;
  std::array<ui::UniqueWindow, 2> units_;  // in the order of core::kCalibrationUnits
  std::optional<core::RealLength> answer_;
  bool finished_ = false;
};
