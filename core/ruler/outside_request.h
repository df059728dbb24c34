#pragma once
// What another program, or the user from anywhere, may ask of the running ruler, and how the
// request travels between two processes: as a short word (a socket on Linux) or as its number
// (a window message on Windows). The receiving side reads both through here, so a word or
// number that names no request is simply not one.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/measure_tool/measure_mode.h"

namespace core {

// New requests go at the end: a word or number keeps its meaning between versions of the
// program, one started after an update talking to a ruler started before it.
enum class OutsideRequest : uint8_t {
  kMeasure,      // the measure tool opened (or closed, when it is open)
  kToggleShown,  // the ruler shown, or hidden as "Minimize To TrayBar" hides it
  kToggleLoupe,  // the loupe on or off
  // The measure tool in a mode: opened in it, or switched to it when open ("measure=line").
  kMeasureSpacing,
  kMeasureBounds,
  kMeasureLine,
  kMeasureAngle,
};

// The word that carries a request, and the request a word carries (none for any other word).
std::string_view RequestWord(OutsideRequest request);
std::optional<OutsideRequest> RequestNamed(std::string_view word);

// The number that carries a request, and the request a number carries (none for any other).
uint32_t RequestNumber(OutsideRequest request);
std::optional<OutsideRequest> RequestNumbered(uint64_t number);

// The request for the measure tool in a mode, and the mode a request asks for (none for a
// request that names no mode, plain kMeasure among them).
OutsideRequest MeasureRequest(MeasureMode mode);
std::optional<MeasureMode> RequestedMeasureMode(OutsideRequest request);

}  // namespace core
