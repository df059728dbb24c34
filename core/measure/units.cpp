#include "core/measure/units.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/named_choice.h"

namespace core {
namespace {

constexpr NamedChoice<Unit> kUnitNames[] = {
    {Unit::kPixels, "px", "Pixels"},           {Unit::kLogicalPixels, "lpx", "Logical Pixels"},
    {Unit::kCentimeters, "cm", "Centimeters"}, {Unit::kInches, "in", "Inches"},
    {Unit::kPoints, "pt", "Points"},           {Unit::kPercent, "%", "Percent"},
};

constexpr double kMetresPerInch = 0.0254;

// Digits with at most one '.' among them, and at least one digit: no sign, no exponent. By
// hand, since from_chars for a double would add some 150 KiB to the Windows program.
std::optional<double> DecimalNumber(std::string_view text) {
  double value = 0;
  double place = 1;  // the weight of the next digit after the point; 1 before it
  bool point = false, digits = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        place /= 10;
        value += (c - '0') * place;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return value;
}
constexpr double kPointsPerInch = 72;

}  // namespace

std::string_view UnitToken(Unit unit) {
  return NamesIn(kUnitNames, unit).token;
}

std::string_view UnitCaption(Unit unit) {
  return NamesIn(kUnitNames, unit).caption;
}

std::optional<Unit> UnitFromToken(std::string_view token) {
  return ValueOfToken(kUnitNames, token);
}

Unit NextUnit(Unit unit) {
  return NextInTable(kUnitNames, unit);
}

bool PlausiblePixelsPerMetre(double pixelsPerMetre) {
  return pixelsPerMetre >= kMinPixelsPerMetre && pixelsPerMetre <= kMaxPixelsPerMetre;
}

double PixelsPerMetre(const MonitorFacts& monitor, std::optional<int32_t> calibration) {
  if (calibration && PlausiblePixelsPerMetre(*calibration)) return *calibration;
  if (PlausiblePixelsPerMetre(monitor.reportedPixelsPerMetre)) {
    return monitor.reportedPixelsPerMetre;
  }
  return kDefaultPixelsPerMetre;
}

double PixelsPerUnit(Unit unit, const MonitorFacts& monitor, std::optional<int32_t> calibration,
                     int32_t length) {
  switch (unit) {
    case Unit::kPixels:
      break;
    case Unit::kLogicalPixels:
      return monitor.scale > 0 ? monitor.scale : 1.0;
    case Unit::kCentimeters:
      return PixelsPerMetre(monitor, calibration) / 100;
    case Unit::kInches:
      return PixelsPerMetre(monitor, calibration) * kMetresPerInch;
    case Unit::kPoints:
      return PixelsPerMetre(monitor, calibration) * kMetresPerInch / kPointsPerInch;
    case Unit::kPercent:
      return length > 0 ? length / 100.0 : 0;
  }
  return 1.0;
}

std::string CalibrationKey(std::string_view monitorId) {
  if (monitorId.empty()) return "unknown";
  std::string key(monitorId);
  for (char& c : key) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!kept) c = '_';
  }
  return key;
}

std::optional<int32_t> CalibrationFor(int32_t devicePixels, std::string_view text,
                                      LengthUnit unit) {
  std::string number(text);
  // Either decimal mark, as a user of any locale types it; spaces around are nothing.
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  const size_t first = number.find_first_not_of(" \t");
  const size_t last = number.find_last_not_of(" \t");
  if (first == std::string::npos || devicePixels <= 0) return std::nullopt;
  number = number.substr(first, last - first + 1);
  const std::optional<double> parsed = DecimalNumber(number);
  if (!parsed) return std::nullopt;
  const double length = *parsed;
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const double metres = unit == LengthUnit::kInches ? length * kMetresPerInch : length / 100;
  const double pixelsPerMetre = devicePixels / metres;
  if (!PlausiblePixelsPerMetre(pixelsPerMetre)) return std::nullopt;
  return static_cast<int32_t>(std::lround(pixelsPerMetre));
}

}  // namespace core
