#pragma once
// How the scale is graduated in a unit other than device pixels: ticks whose length tells their
// rank (millimetres, half centimetres and centimetres; sixteenths to inches; points, half picas,
// picas and half inches to inches; tenths and halves of ten per cent) and a number at every
// whole unit (every 20 logical pixels, every 72 points, every 10 per cent). A rank of ticks is
// drawn only where its ticks stand at least 2 device pixels apart, and numbers are thinned out
// (every 2nd, 5th, 10th, 20th, ...) until none overlaps its neighbour.

#include <cstdint>
#include <string>

#include "core/base/canvas.h"
#include "core/measure/units.h"

namespace core {

// Ticks closer than this are left out, rank by rank.
constexpr double kMinTickSpacing = 2;
// The least room between two numbers, beside the widest number's own size.
constexpr int32_t kNumberGap = 4;

struct TickRank {
  int32_t every;   // a tick of this rank stands at every this many finest steps
  int32_t length;  // in device pixels, from the edge
};

// One unit's graduation, in steps of its finest tick. The coarsest rank is the numbered ticks'
// and every rank's `every` divides it.
struct UnitTicks {
  double unitsPerStep;     // the finest step in the unit: 0.1 cm, 1/16 in, 1 pt
  int32_t numberEvery;     // steps between numbered ticks
  int32_t unitsPerNumber;  // the unit's count from one number to the next
  TickRank ranks[5];       // coarsest first; unused ones have `every` 0
};
const UnitTicks& TicksOf(Unit unit);
// The most finest steps between two numbered ticks in any unit (72 points to the inch).
constexpr int32_t kMaxTickPeriod = 72;

// The graduation of one ruler: which ranks are drawn and which numbers.
struct GraduationPlan {
  double pixelsPerStep = 0;    // device pixels between two finest steps
  int32_t drawnEvery = 0;      // steps between drawn ticks (the finest rank drawn); 0: none
  int32_t numberedEvery = 0;   // steps between drawn numbers, a multiple of `drawnEvery`
  int32_t unitsPerNumber = 0;  // what the numbers count up by from one numbered tick to the next
};
// For a ruler `length` device pixels long; the canvas measures the numbers (horizontal rulers
// need the widest one's width, vertical ones their height).
GraduationPlan PlanGraduation(Canvas& canvas, Unit unit, double pixelsPerUnit, int64_t length,
                              bool horizontal);

// The tick's length at this step (a multiple of `drawnEvery`).
int32_t TickLengthAt(Unit unit, int64_t step);

// Where the step stands along the ruler, in device pixels from its near end.
inline int64_t StepPosition(const GraduationPlan& plan, int64_t step) {
  return static_cast<int64_t>(static_cast<double>(step) * plan.pixelsPerStep + 0.5);
}

// The number written at a numbered step.
std::string NumberAt(const GraduationPlan& plan, Unit unit, int64_t step);

// `value` rounded to `decimals` places, written with a '.' before them: "13.20" for (13.2, 2).
// Empty for a value too large for 18 digits.
std::string Fixed(double value, int decimals);

// The length readout in a unit: "500" in pixels as ever; "333.3 lpx" (one decimal where not
// whole), "13.2 cm", "5.21 in", "375 pt", and in Percent the length that is 100 %, in device
// pixels: "500 px" (short enough for a vertical ruler's readout).
std::string ReadoutText(Unit unit, double pixelsPerUnit, int32_t length);
// A distance along the ruler in the unit, as the readout gives a length, but in Percent the
// share of the ruler's length: "33.3 %". Either direction reads as the same distance.
std::string DistanceText(Unit unit, double pixelsPerUnit, int64_t pixels);

// How finely a distance is written: as the readout gives it, or to about a device pixel, as the
// measure tool gives the spans it finds (one more decimal in centimetres and in points, whose
// readout's last digit spans several pixels).
enum class DistancePrecision : uint8_t { kReadout, kPixel };
// A distance's number alone, unsigned: DistanceText is this, a space and the unit's token
// (UnitToken), but in Pixels the bare number.
std::string DistanceNumber(Unit unit, double pixelsPerUnit, int64_t pixels,
                           DistancePrecision precision = DistancePrecision::kReadout);
// A distance already in the unit, written as DistanceNumber writes one of that many units
// (unsigned); in Pixels the nearest whole number.
std::string UnitNumber(Unit unit, double value,
                       DistancePrecision precision = DistancePrecision::kReadout);

}  // namespace core
