#pragma once
// The calibration dialog as every front-end shows it: beside the ruler and without blocking it,
// a line that says how long the ruler is now (it follows the ruler), a thing of known length to
// lay it along, a field for the ruler's real length with a choice of its unit, a line for what
// the last OK found wrong, and Reset, OK and Cancel. The measure part decides what the dialog
// shows and what its inputs do (core/measure/measure_part.h); its words and the judgement of a
// typed length are here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/measure/units.h"

namespace core {

inline constexpr const char* kCalibrationTitle = "Calibrate";
inline constexpr const char* kCalibrationOk = "OK";
inline constexpr const char* kCalibrationCancel = "Cancel";
inline constexpr const char* kCalibrationReset = "Reset";
inline constexpr const char* kCalibrationExample =
    "Lay it along something of known length, such as a credit card: 85.60 mm wide.";

// "The ruler is 500 pixels long. How long is it on a real ruler?"
std::string CalibrationPrompt(int32_t devicePixels);

// The unit choices, in this order, as the dialog names them.
inline constexpr LengthUnit kCalibrationUnits[] = {LengthUnit::kMillimeters,
                                                   LengthUnit::kCentimeters, LengthUnit::kInches};
const char* CalibrationUnitName(LengthUnit unit);

// What the user did in the dialog. A front-end hands each on as the calibration command with
// this tag: `RulerModel::Run(Command::kCalibrate, CalibrationTag(input))`.
enum class CalibrationInput : int32_t {
  kOpen,        // "Calibrate..." in the menu: its item's tag
  kUnitChosen,  // the user chose another unit
  kAccept,      // OK, or Enter
  kReset,
  kCancel,   // Cancel, Esc or the close box
  kResized,  // the dialog's own size on the screen changed (its frame came, another scale)
};
constexpr int32_t CalibrationTag(CalibrationInput input) {
  return static_cast<int32_t>(input);
}

// What the dialog shows.
struct CalibrationView {
  std::string prompt;
  std::string field;
  LengthUnit unit = LengthUnit::kCentimeters;
  std::string message;        // what the last OK found wrong; empty for nothing
  bool resetEnabled = false;  // the ruler's monitor has a calibration to take back
  friend bool operator==(const CalibrationView&, const CalibrationView&) = default;
};

// The real lengths that a ruler `devicePixels` long has on a plausible monitor (50 to 1000
// pixels per inch), in `unit`, to three significant digits: the shortest rounded up and the
// longest down, so that every length the dialog names is one it takes.
struct LengthRange {
  double shortest = 0;
  double longest = 0;
};
LengthRange PlausibleLengths(int32_t devicePixels, LengthUnit unit);

// The field's text as the dialog opens and while the user has not typed in it: the ruler's
// length in `unit` by `pixelsPerMetre`, to a tenth of a millimetre, a hundredth of a centimetre
// or of an inch, without trailing zeros, and within PlausibleLengths so that OK takes it.
std::string ReadingText(int32_t devicePixels, double pixelsPerMetre, LengthUnit unit);

// What OK makes of the field's text for a ruler `devicePixels` long: a length in `chosen`, or
// in the unit written after the number: the monitor's calibration, or what is wrong with it in
// words that say what the dialog takes.
struct CalibrationAnswer {
  std::optional<int32_t> pixelsPerMetre;
  std::string fault;  // empty with a calibration
};
CalibrationAnswer JudgeLength(int32_t devicePixels, std::string_view text, LengthUnit chosen);

}  // namespace core
