#pragma once
// How different a pixel must be to count as an edge, for the measure tool and for marks that
// snap: 0 to 255 (core/measure_tool/picture.h), stepped by the mouse wheel, and its key in the
// settings file.

#include <cstdint>
#include <string_view>

#include "core/settings/ini_document.h"

namespace core {

inline constexpr int32_t kMinTolerance = 0;
inline constexpr int32_t kMaxTolerance = 255;
inline constexpr int32_t kDefaultTolerance = 30;
inline constexpr int32_t kToleranceStep = 5;

// The tolerance after `notches` of the wheel (positive away from the user: more), kept within
// kMinTolerance and kMaxTolerance.
int32_t ToleranceAfter(int32_t tolerance, int32_t notches);

// "MeasureTolerance" in [Global]: a whole number 0 to 255; missing, no number or out of range,
// the default.
inline constexpr std::string_view kMeasureToleranceKey = "MeasureTolerance";
int32_t ReadTolerance(const IniDocument& doc);
void WriteTolerance(IniDocument& doc, int32_t tolerance);

}  // namespace core
