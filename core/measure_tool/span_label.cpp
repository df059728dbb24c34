/*
 * Turns a measured pixel size into label text, using a scale taken from the ruler's current unit
 * and the monitor's pixels per unit.
 */
#include "core/measure_tool/span_label.h"

#include "core/measure/graduation.h"

namespace core {
namespace {

// Spelled as UTF-8 bytes, so the text does not depend on the source file's encoding.
constexpr std::string_view kTimes = " \xC3\x97 ";  // " × "

std::string PixelsText(Size pixels) {
  return std::to_string(pixels.width) + std::string(kTimes) + std::to_string(pixels.height) + " px";
}

}  // namespace

SpanScale SpanScaleOn(const MeasurePart& measure, const MonitorFacts& monitor,
                      int32_t rulerLength) {
  const double perUnit = measure.PixelsPerUnitOn(monitor, rulerLength);
  return {measure.CurrentUnit(), perUnit, perUnit};
}

std::string SpanLabel(Size pixels, const SpanScale& scale) {
  // One axis without a positive scale is enough to put both in pixels, so a label never mixes
  // units.
  const bool known = scale.pixelsPerUnitX > 0 && scale.pixelsPerUnitY > 0;
  if (scale.unit == Unit::kPixels || !known) return PixelsText(pixels);
  const auto number = [&](int32_t span, double perUnit) {
    return DistanceNumber(scale.unit, perUnit, span, DistancePrecision::kPixel);
  };
  return number(pixels.width, scale.pixelsPerUnitX) + std::string(kTimes) +
         number(pixels.height, scale.pixelsPerUnitY) + " " + std::string(UnitToken(scale.unit)) +
         " (" + PixelsText(pixels) + ")";
}

}  // namespace core
