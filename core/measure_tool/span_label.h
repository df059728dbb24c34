#pragma once
// What the measure tool writes of a span or a rectangle it measured: its width and height in
// the ruler's unit by the monitor's calibration, and in pixels where the unit is not Pixels.

#include <cstdint>
#include <string>

#include "core/base/geometry.h"
#include "core/measure/measure_part.h"
#include "core/measure/units.h"

namespace core {

// The unit spans are written in on one monitor, and its device pixels per unit across and
// down: two, so that a monitor whose pixels are not square reads true on either axis.
struct SpanScale {
  Unit unit = Unit::kPixels;
  double pixelsPerUnitX = 1;
  double pixelsPerUnitY = 1;
};

// The ruler's unit on `monitor`, by the calibration the ruler keeps for it (or the size it
// reports), with the ruler `rulerLength` long as a percent's whole. One figure for both axes:
// a calibration, like a monitor's report, is one size of a pixel.
SpanScale SpanScaleOn(const MeasurePart& measure, const MonitorFacts& monitor, int32_t rulerLength);

// "240 × 36 px" in Pixels (or where the unit's size is unknown); in another unit the spans to
// about a pixel (DistancePrecision::kPixel) with the pixels after them:
// "6.35 × 0.95 cm (240 × 36 px)".
std::string SpanLabel(Size pixels, const SpanScale& scale);

}  // namespace core
