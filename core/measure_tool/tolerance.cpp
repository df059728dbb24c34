/*
 * Keeps the edge tolerance in range while it is stepped, and moves it between the program and its
 * settings.
 */
#include "core/measure_tool/tolerance.h"

#include <algorithm>
#include <string>

#include "core/settings/settings.h"

namespace core {

int32_t ToleranceAfter(int32_t tolerance, int32_t notches) {
  // In 64 bits: a flood of notches neither overflows nor wraps round.
  const int64_t next =
      static_cast<int64_t>(tolerance) + static_cast<int64_t>(notches) * kToleranceStep;
  // Stops at the limits: 253 and one notch up make 258, stored as 255; a notch down then gives
  // 250.
  return static_cast<int32_t>(std::clamp<int64_t>(next, kMinTolerance, kMaxTolerance));
}

int32_t ReadTolerance(const IniDocument& doc) {
  const int32_t tolerance = ReadSettingsInteger(doc, kMeasureToleranceKey, kDefaultTolerance);
  // Out of range means the default, not the nearest limit: 300 reads as 30.
  return tolerance >= kMinTolerance && tolerance <= kMaxTolerance ? tolerance : kDefaultTolerance;
}

void WriteTolerance(IniDocument& doc, int32_t tolerance) {
  doc.Write(kSettingsSection, kMeasureToleranceKey, std::to_string(tolerance));
}

}  // namespace core
