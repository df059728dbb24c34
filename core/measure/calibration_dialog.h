#pragma once
// The calibration dialog as every front-end shows it: a small modal dialog over the ruler with
// one line that says how long the ruler is now, a box for its real length and a choice of the
// length's unit, and OK and Cancel. What the answer means is `CalibrationFor`
// (core/measure/units.h).

#include <cstdint>
#include <string>

#include "core/measure/units.h"

namespace core {

inline constexpr const char* kCalibrationTitle = "Calibrate";
inline constexpr const char* kCalibrationOk = "OK";
inline constexpr const char* kCalibrationCancel = "Cancel";

// "The ruler is 500 pixels long. How long is it on a real ruler?"
inline std::string CalibrationPrompt(int32_t devicePixels) {
  return "The ruler is " + std::to_string(devicePixels) +
         " pixels long. How long is it on a real ruler?";
}

// The unit choices, in this order, as the dialog names them.
inline constexpr LengthUnit kCalibrationUnits[] = {LengthUnit::kCentimeters, LengthUnit::kInches};
inline constexpr const char* CalibrationUnitName(LengthUnit unit) {
  return unit == LengthUnit::kInches ? "in" : "cm";
}

}  // namespace core
