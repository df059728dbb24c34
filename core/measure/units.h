#pragma once
// The units the ruler measures in, the size of one unit in device pixels on a monitor, and the
// calibrations that correct what monitors report of their size.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// In the order of the menu and of the key that steps through them.
enum class Unit : uint8_t { kPixels, kLogicalPixels, kCentimeters, kInches, kPoints, kPercent };
inline constexpr Unit kAllUnits[] = {Unit::kPixels, Unit::kLogicalPixels, Unit::kCentimeters,
                                     Unit::kInches, Unit::kPoints,        Unit::kPercent};

// The unit's name in the settings file ("px", "lpx", "cm", "in", "pt", "%") and in the menu.
std::string_view UnitToken(Unit unit);
std::string_view UnitCaption(Unit unit);
// The unit a settings value names (letters in either case); nothing for anything else.
std::optional<Unit> UnitFromToken(std::string_view token);
// The next unit in menu order, after the last the first.
Unit NextUnit(Unit unit);

// What the window system tells of the monitor that holds the ruler.
struct MonitorFacts {
  // Names the monitor for its calibration: what it reports of itself (its EDID's maker, product
  // and serial), else its output's name and resolution. Letters, digits, '.', '_' and '-' only.
  std::string id;
  // Device pixels per logical pixel: 1 at 100 %, 1.5 at 150 %.
  double scale = 1.0;
  // Device pixels per metre as the monitor reports its size; 0 when it reports none.
  double reportedPixelsPerMetre = 0;
  friend bool operator==(const MonitorFacts&, const MonitorFacts&) = default;
};

// Device pixels per metre that a monitor can have: 50 to 1000 pixels per inch. A size outside
// them is a wrong report or a wrong entry.
inline constexpr double kMinPixelsPerMetre = 50 / 0.0254;
inline constexpr double kMaxPixelsPerMetre = 1000 / 0.0254;
// Where nothing better is known: 96 pixels per inch.
inline constexpr double kDefaultPixelsPerMetre = 96 / 0.0254;
bool PlausiblePixelsPerMetre(double pixelsPerMetre);

// The physical size of a device pixel on the monitor: its calibration (device pixels per metre)
// where it has a plausible one, else its own report where plausible, else 96 pixels per inch.
double PixelsPerMetre(const MonitorFacts& monitor, std::optional<int32_t> calibration);

// Device pixels of one unit on this monitor, for a ruler `length` device pixels long (a percent
// is of the ruler's own length).
double PixelsPerUnit(Unit unit, const MonitorFacts& monitor, std::optional<int32_t> calibration,
                     int32_t length);

// A monitor's id as a settings key: letters, digits, '.', '_' and '-' kept, anything else '_'.
std::string CalibrationKey(std::string_view monitorId);

// The units a real length is given in, in the calibration dialog.
enum class LengthUnit : uint8_t { kCentimeters, kInches, kMillimeters };
// Metres in one of the unit.
double MetresPer(LengthUnit unit);

// A length as the user types it: a decimal number ('.' or ',' before the fraction; no sign, no
// exponent), and the unit written after it where there is one: "mm", "cm", "in" or '"' in any
// case, with or without a space between. Spaces around it are nothing.
struct TypedLength {
  double value = 0;
  std::optional<LengthUnit> unit;
  std::string number;  // the number as typed
};
// Nothing when the text is no such length: empty, no number, or anything else after the
// number.
std::optional<TypedLength> ParseLength(std::string_view text);

// The calibration that makes `devicePixels` measure `metres`: device pixels per metre, whole.
// Nothing when that whole number is no plausible monitor's, as the settings file would not take
// it.
std::optional<int32_t> CalibrationFor(int32_t devicePixels, double metres);

}  // namespace core
