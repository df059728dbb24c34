#include "core/measure/graduation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace core {
namespace {

// Logical pixels as device pixels are: a tick every 2, longer at every 10th and 20th, and the
// number at every 20th.
constexpr UnitTicks kLogicalPixelTicks{2, 10, 20, {{10, 20}, {5, 15}, {1, 10}}};
constexpr UnitTicks kCentimetreTicks{0.1, 10, 1, {{10, 20}, {5, 15}, {1, 10}}};
constexpr UnitTicks kInchTicks{1.0 / 16, 16, 1, {{16, 20}, {8, 16}, {4, 13}, {2, 10}, {1, 8}}};
// Inches, half inches, picas, half picas and points.
constexpr UnitTicks kPointTicks{1, 72, 72, {{72, 20}, {36, 16}, {12, 13}, {6, 10}, {1, 7}}};
constexpr UnitTicks kPercentTicks{1, 10, 10, {{10, 20}, {5, 15}, {1, 10}}};

// Numbers are shown at every 1st, 2nd, 5th, 10th, 20th, 50th, ... numbered tick.
int32_t NextThinning(int32_t every) {
  int32_t decade = 1;
  while (decade <= every / 10) decade *= 10;
  return every / decade == 2 ? decade * 5 : every * 2;
}

}  // namespace

// Whole numbers do the work: a fixed-point to_chars of a double would add some 300 KiB of tables to
// the Windows program.
std::string Fixed(double value, int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::round(std::abs(value) * static_cast<double>(scale));
  if (!(scaled < 1e18)) return std::string();
  const auto units = static_cast<int64_t>(scaled);
  std::string text;
  if (value < 0 && units != 0) text += '-';
  text += std::to_string(units / scale);
  if (decimals > 0) {
    // The fraction's digits with their leading zeros: those of scale + fraction after its "1".
    text += '.';
    text.append(std::to_string(units % scale + scale), 1);
  }
  return text;
}

const UnitTicks& TicksOf(Unit unit) {
  switch (unit) {
    case Unit::kCentimeters:
      return kCentimetreTicks;
    case Unit::kInches:
      return kInchTicks;
    case Unit::kPoints:
      return kPointTicks;
    case Unit::kPercent:
      return kPercentTicks;
    case Unit::kPixels:
    case Unit::kLogicalPixels:
      break;
  }
  return kLogicalPixelTicks;
}

GraduationPlan PlanGraduation(Canvas& canvas, Unit unit, double pixelsPerUnit, int64_t length,
                              bool horizontal) {
  const UnitTicks& ticks = TicksOf(unit);
  GraduationPlan plan;
  plan.pixelsPerStep = pixelsPerUnit * ticks.unitsPerStep;
  plan.unitsPerNumber = ticks.unitsPerNumber;
  if (!(plan.pixelsPerStep > 0) || !std::isfinite(plan.pixelsPerStep)) return plan;
  for (const TickRank& rank : ticks.ranks) {
    if (rank.every > 0 && rank.every * plan.pixelsPerStep >= kMinTickSpacing) {
      plan.drawnEvery = rank.every;
    }
  }
  if (plan.drawnEvery == 0) return plan;
  // The widest number is the last one's, or a shorter one drawn in wider digits: measure the
  // largest in the widest digit's width.
  const int64_t lastNumber =
      static_cast<int64_t>(length / (ticks.numberEvery * plan.pixelsPerStep)) *
      ticks.unitsPerNumber;
  int32_t size = canvas.TextHeight("0");
  if (horizontal) {
    int32_t digitWidth = 0;
    for (char d = '0'; d <= '9'; ++d) digitWidth = std::max(digitWidth, canvas.TextWidth({&d, 1}));
    size = digitWidth * static_cast<int32_t>(std::to_string(lastNumber).size());
  }
  const double numberSpacing = ticks.numberEvery * plan.pixelsPerStep;
  int32_t every = 1;
  while (every * numberSpacing < size + kNumberGap && every < (1 << 28))
    every = NextThinning(every);
  plan.numberedEvery = ticks.numberEvery * every;
  return plan;
}

int32_t TickLengthAt(Unit unit, int64_t step) {
  for (const TickRank& rank : TicksOf(unit).ranks) {
    if (rank.every > 0 && step % rank.every == 0) return rank.length;
  }
  return 0;
}

std::string NumberAt(const GraduationPlan& plan, Unit unit, int64_t step) {
  return std::to_string(step / TicksOf(unit).numberEvery * plan.unitsPerNumber);
}

std::string ReadoutText(Unit unit, double pixelsPerUnit, int32_t length) {
  if (unit == Unit::kPercent) return std::to_string(length) + " px";
  return DistanceText(unit, pixelsPerUnit, length);
}

std::string DistanceText(Unit unit, double pixelsPerUnit, int64_t pixels) {
  std::string number = DistanceNumber(unit, pixelsPerUnit, pixels);
  if (unit == Unit::kPixels || !(pixelsPerUnit > 0)) return number;
  return number + " " + std::string(UnitToken(unit));
}

std::string DistanceNumber(Unit unit, double pixelsPerUnit, int64_t pixels,
                           DistancePrecision precision) {
  pixels = pixels < 0 ? -pixels : pixels;
  if (unit == Unit::kPixels || !(pixelsPerUnit > 0)) return std::to_string(pixels);
  return UnitNumber(unit, static_cast<double>(pixels) / pixelsPerUnit, precision);
}

std::string UnitNumber(Unit unit, double value, DistancePrecision precision) {
  value = std::abs(value);
  const bool toThePixel = precision == DistancePrecision::kPixel;
  switch (unit) {
    case Unit::kLogicalPixels: {
      const double whole = std::round(value);
      return std::abs(value - whole) < 0.05 ? Fixed(whole, 0) : Fixed(value, 1);
    }
    case Unit::kCentimeters:
      return Fixed(value, toThePixel ? 2 : 1);
    case Unit::kInches:
      return Fixed(value, 2);
    case Unit::kPoints:
      return Fixed(value, toThePixel ? 1 : 0);
    case Unit::kPercent:
      return Fixed(value, 1);
    case Unit::kPixels:
      break;
  }
  return Fixed(value, 0);
}

}  // namespace core
