#include "core/measure/calibration_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/measure/graduation.h"

namespace core {
namespace {

// The decimals that give a length three significant digits: negative from 1000 on (whole tens,
// hundreds...).
int SignificantDecimals(double value) {
  return 2 - static_cast<int>(std::floor(std::log10(value)));
}

// `value` to three significant digits, rounded up or down. A value whole in those digits but
// for the last bits of a double stays as it is.
double Significant(double value, bool up) {
  if (!(value > 0)) return 0;
  const double scale = std::pow(10.0, SignificantDecimals(value));
  const double scaled = value * scale;
  return (up ? std::ceil(scaled * (1 - 1e-12)) : std::floor(scaled * (1 + 1e-12))) / scale;
}

// A number as the dialog writes it: no trailing zeros after the point, and no bare point.
std::string Trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A length of three significant digits, all of them written.
std::string SignificantText(double value) {
  return Trimmed(Fixed(value, value > 0 ? std::max(0, SignificantDecimals(value)) : 0));
}

// How finely the field gives the ruler's length in each unit.
int ReadingDecimals(LengthUnit unit) {
  return unit == LengthUnit::kMillimeters ? 1 : 2;
}

}  // namespace

std::string CalibrationPrompt(int32_t devicePixels) {
  return "The ruler is " + std::to_string(devicePixels) +
         " pixels long. How long is it on a real ruler?";
}

const char* CalibrationUnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::kMillimeters:
      return "mm";
    case LengthUnit::kInches:
      return "in";
    case LengthUnit::kCentimeters:
      break;
  }
  return "cm";
}

LengthRange PlausibleLengths(int32_t devicePixels, LengthUnit unit) {
  const double metres = std::max(0, devicePixels) / MetresPer(unit);
  return {Significant(metres / kMaxPixelsPerMetre, true),
          Significant(metres / kMinPixelsPerMetre, false)};
}

std::string ReadingText(int32_t devicePixels, double pixelsPerMetre, LengthUnit unit) {
  const LengthRange range = PlausibleLengths(devicePixels, unit);
  const double scale = std::pow(10.0, ReadingDecimals(unit));
  const double value = std::round(devicePixels / pixelsPerMetre / MetresPer(unit) * scale) / scale;
  // Only where rounding took it past an end, which holds more digits than a reading.
  if (!(value >= range.shortest)) return SignificantText(range.shortest);
  if (value > range.longest) return SignificantText(range.longest);
  return Trimmed(Fixed(value, ReadingDecimals(unit)));
}

CalibrationAnswer JudgeLength(int32_t devicePixels, std::string_view text, LengthUnit chosen) {
  const std::optional<TypedLength> typed = ParseLength(text);
  const LengthUnit unit = typed && typed->unit ? *typed->unit : chosen;
  const LengthRange range = PlausibleLengths(devicePixels, unit);
  const std::string name = CalibrationUnitName(unit);
  const std::string between = "between " + SignificantText(range.shortest) + " and " +
                              SignificantText(range.longest) + " " + name;
  if (!typed) {
    return {std::nullopt,
            "Type a number " + between + ", or a number and its unit (mm, cm or in)."};
  }
  if (const std::optional<int32_t> calibration =
          CalibrationFor(devicePixels, typed->value * MetresPer(unit))) {
    return {calibration, std::string()};
  }
  return {std::nullopt, "On any screen a ruler " + std::to_string(devicePixels) +
                            " pixels long is " + between + " long, not " + typed->number + " " +
                            name + "."};
}

}  // namespace core
