/*
 * Turns units into device pixels, and typed lengths into calibrations. A length the user types
 * goes through ParseLength, is scaled by MetresPer and ends in CalibrationFor, whose whole number
 * can later be handed to PixelsPerMetre as the calibration. PixelsPerUnit builds the physical
 * units on PixelsPerMetre, so a calibration changes centimetres, inches and points together. Both
 * ends apply PlausiblePixelsPerMetre, so what CalibrationFor gives is also accepted there.
 */
#include "core/measure/units.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "core/settings/ini_document.h"
#include "core/text/named_choice.h"

namespace core {
namespace {

// The rows stand in menu order, which NextUnit follows. The tokens are what the settings file
// holds, so changing one makes saved values unreadable.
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
    // A second point fails this test and the digit test, so "1.2.3" is refused.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        // For "1.25" the weight goes to 0.1 and then 0.01, adding 0.2 and 0.05 to the 1.
        place /= 10;
        value += (c - '0') * place;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text and a lone "." alike.
  if (!digits) return std::nullopt;
  return value;
}
constexpr double kPointsPerInch = 72;

// The units a length may name after its number.
constexpr std::pair<LengthUnit, std::string_view> kLengthUnitNames[] = {
    {LengthUnit::kMillimeters, "mm"},
    {LengthUnit::kCentimeters, "cm"},
    {LengthUnit::kInches, "in"},
    {LengthUnit::kInches, "\""},
};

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
  // Both limits count as plausible; NaN fails the comparisons and is refused.
  return pixelsPerMetre >= kMinPixelsPerMetre && pixelsPerMetre <= kMaxPixelsPerMetre;
}

double PixelsPerMetre(const MonitorFacts& monitor, std::optional<int32_t> calibration) {
  // An implausible calibration is passed over, not clamped, so the monitor's own report still gets
  // its turn.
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
      // At 96 pixels per inch a point is 96 / 72, about 1.33 device pixels.
      return PixelsPerMetre(monitor, calibration) * kMetresPerInch / kPointsPerInch;
    case Unit::kPercent:
      // One percent of a 250 pixel ruler is 2.5 pixels. A ruler of no length gives 0, so a caller
      // must not divide by the result unchecked.
      return length > 0 ? length / 100.0 : 0;
  }
  return 1.0;
}

std::string CalibrationKey(std::string_view monitorId) {
  if (monitorId.empty()) return "unknown";
  std::string key(monitorId);
  for (char& c : key) {
    // Works byte by byte: a letter of two bytes in UTF-8 becomes "__", and ids that differ only in
    // replaced bytes share a key.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!kept) c = '_';
  }
  return key;
}

double MetresPer(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::kMillimeters:
      return 0.001;
    case LengthUnit::kInches:
      return kMetresPerInch;
    case LengthUnit::kCentimeters:
      break;
  }
  return 0.01;
}

std::optional<TypedLength> ParseLength(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The number runs to the first character that cannot be in one; the rest names its unit.
  const size_t end = text.find_first_not_of("0123456789.,");
  TypedLength length;
  // Where nothing follows the number, `end` is npos and this takes the whole text.
  length.number = std::string(text.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end);
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  if (!rest.empty()) {
    const auto unit =
        std::find_if(std::begin(kLengthUnitNames), std::end(kLengthUnitNames),
                     [&](const auto& name) { return EqualsIgnoringAsciiCase(rest, name.second); });
    // The whole rest must be a unit's name, so "12 cm x" is refused.
    if (unit == std::end(kLengthUnitNames)) return std::nullopt;
    length.unit = unit->first;
  }
  // Either decimal mark, as a user of any locale types it.
  std::string number = length.number;
  // A comma is a decimal mark, not a thousands separator: "1,234" reads as 1.234, and "1,234.5" is
  // refused for its two points.
  std::replace(number.begin(), number.end(), ',', '.');
  const std::optional<double> value = DecimalNumber(number);
  if (!value) return std::nullopt;
  length.value = *value;
  return length;
}

std::optional<int32_t> CalibrationFor(int32_t devicePixels, double metres) {
  // The negated comparison catches NaN as well as zero and negative lengths.
  if (devicePixels <= 0 || !(metres > 0) || !std::isfinite(metres)) return std::nullopt;
  const double pixelsPerMetre = devicePixels / metres;
  // Checked before the conversion, since a tiny length can give a quotient that does not fit in
  // int32_t.
  if (!(pixelsPerMetre < INT32_MAX)) return std::nullopt;
  const auto whole = static_cast<int32_t>(std::lround(pixelsPerMetre));
  // The rounded value is tested, since that is what gets stored: 39370.3 lies just above the
  // maximum, but its whole number 39370 passes.
  if (!PlausiblePixelsPerMetre(whole)) return std::nullopt;
  return whole;
}

}  // namespace core
