#include "core/ruler/scale.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "core/measure/graduation.h"

namespace core {
namespace {

// A colour that alternates by looking at its current value: the next colour is `second` when
// the current one equals `first`, else `first`. Ticks and numbers both alternate this way.
TColor Alternate(TColor current, TColor first, TColor second) {
  return current == first ? second : first;
}

// The colour after `steps` alternations starting from `start`. After the first step the value
// is `first` or `second`, and two more steps always return to it, so only the parity matters.
TColor AlternateTimes(TColor start, int64_t steps, TColor first, TColor second) {
  if (steps <= 0) return start;
  TColor c = Alternate(start, first, second);
  if ((steps - 1) % 2 == 1) c = Alternate(c, first, second);
  return c;
}

int TickLength(int64_t p) {
  if (p % 20 == 0) return kTickTwenty;
  if (p % 10 == 0) return kTickTen;
  return kTickShort;
}

// How far a number's cell can reach from its position along the ruler, for any position up to
// `length`: wide enough for the longest number in the widest digit, with a line height spare.
int64_t NumberReach(Canvas& canvas, const ScaleFace& face, int64_t length) {
  const int height = canvas.TextHeight("0");
  if (!LiesHorizontally(face.direction)) return height + 1;
  int digitWidth = 0;
  for (char d = '0'; d <= '9'; ++d) digitWidth = std::max(digitWidth, canvas.TextWidth({&d, 1}));
  const int64_t digits = static_cast<int64_t>(std::to_string(length).size());
  return digits * digitWidth + height + 1;
}

// How far beyond a clip, along the ruler, a tick or number can stand and still reach into it.
// A clip that lies wholly outside the band across the ruler where numbers are written (the tick
// band, say) can be reached only by the ticks that stand in it.
int64_t ClipReach(Canvas& canvas, const ScaleFace& face, int64_t length, const Rect& clip) {
  const int height = canvas.TextHeight("0");
  if (LiesHorizontally(face.direction)) {
    const int numbersTop = face.height - kNumberOffsetHorizontal;
    if (clip.top >= numbersTop + height || clip.bottom <= numbersTop) return 0;
  } else if (clip.left >= face.width - kNumberOffsetVertical) {
    return 0;
  }
  return NumberReach(canvas, face, length);
}

struct PositionRange {
  int64_t first = 0;  // even
  int64_t last = 0;
};

// The even positions whose tick or number can reach `clip`, within 0..length.
PositionRange VisiblePositions(Canvas& canvas, const ScaleFace& face, int64_t length,
                               const std::optional<Rect>& clip) {
  PositionRange all{0, length};
  if (!clip) return all;
  const int64_t reach = ClipReach(canvas, face, length, *clip);
  const bool horizontal = LiesHorizontally(face.direction);
  const int64_t lo = (horizontal ? clip->left : clip->top) - reach;
  const int64_t hi = (horizontal ? clip->right : clip->bottom) + reach;
  PositionRange r{std::max<int64_t>(0, lo), std::min<int64_t>(length, hi)};
  r.first += r.first % 2;
  return r;
}

// Draws one number beside its tick at `p` along the ruler.
void DrawNumber(Canvas& canvas, const ScaleFace& face, int64_t p64, const std::string& s) {
  const int p = static_cast<int>(p64);
  const int tw = canvas.TextWidth(s);
  const int th = canvas.TextHeight(s);
  if (LiesHorizontally(face.direction)) {
    canvas.TextOut(p - tw / 2, face.height - kNumberOffsetHorizontal, s);
  } else {
    canvas.TextOut(face.width - kNumberOffsetVertical - tw, p - th / 2, s);
  }
}

// Where a graduated number stands along the ruler: centred on its tick, but moved in from
// either end so that it is whole (a cut "0" reads as ")", a cut "100" as "10").
struct NumberSpan {
  int64_t start = 0;
  int64_t end = 0;
  bool fits = true;  // the ruler is long enough to hold it at all
};

NumberSpan SpanOfNumber(Canvas& canvas, const ScaleFace& face, int64_t length, int64_t p,
                        const std::string& s) {
  const int64_t size =
      LiesHorizontally(face.direction) ? canvas.TextWidth(s) : canvas.TextHeight(s);
  const int64_t start = std::clamp<int64_t>(p - size / 2, 0, std::max<int64_t>(0, length - size));
  return {start, start + size, size <= length};
}

bool Crowds(const NumberSpan& a, const NumberSpan& b) {
  return a.start < b.end + kNumberGap && b.start < a.end + kNumberGap;
}

void DrawNumberAt(Canvas& canvas, const ScaleFace& face, const NumberSpan& span,
                  const std::string& s) {
  const auto at = static_cast<int>(span.start);
  if (LiesHorizontally(face.direction)) {
    canvas.TextOut(at, face.height - kNumberOffsetHorizontal, s);
  } else {
    canvas.TextOut(face.width - kNumberOffsetVertical - canvas.TextWidth(s), at, s);
  }
}

// Draws one tick `t` pixels long at `p` along the ruler, from the ticked edge.
void DrawTick(Canvas& canvas, const ScaleFace& face, int64_t p64, int t) {
  const int p = static_cast<int>(p64);
  if (LiesHorizontally(face.direction)) {
    canvas.MoveTo(p, face.height);
    canvas.LineTo(p, face.height - t);
  } else {
    canvas.MoveTo(face.width, p);
    canvas.LineTo(face.width - t, p);
  }
}

int64_t CeilDiv(int64_t a, int64_t b) {
  return a <= 0 ? 0 : (a + b - 1) / b;
}

// The face in a unit other than device pixels. Drawn ticks and numbers alternate their colours
// as the pixel scale's do.
void PaintGraduated(Canvas& canvas, const ScaleFace& face, int64_t length,
                    const std::optional<Rect>& clip) {
  const bool horizontal = LiesHorizontally(face.direction);
  const GraduationPlan plan =
      PlanGraduation(canvas, face.unit, face.pixelsPerUnit, length, horizontal);
  if (plan.drawnEvery == 0) return;
  const double tickSpacing = plan.drawnEvery * plan.pixelsPerStep;
  // The drawn ticks by their count from the near end: all, or those that can reach the clip.
  int64_t last = static_cast<int64_t>(length / tickSpacing);
  while (last >= 0 && StepPosition(plan, last * plan.drawnEvery) > length) --last;
  if (last < 0) return;
  // A tick on the far edge stands on the ruler's last pixel; a finer one that would then stand
  // beside it gives way.
  const int64_t edgeTick = StepPosition(plan, last * plan.drawnEvery) == length ? last : -1;
  const auto tickAt = [&](int64_t i, int64_t p) -> std::optional<int64_t> {
    if (i == edgeTick) return std::max<int64_t>(0, length - 1);
    if (i + 1 == edgeTick && p > length - 1 - static_cast<int64_t>(kMinTickSpacing)) return {};
    return p;
  };
  // The numbers at either end stand whole, moved in if need be; a number that would then crowd
  // one of them is left out. Which those are is the same whatever part is painted.
  const int64_t lastNumbered = last * plan.drawnEvery / plan.numberedEvery * plan.numberedEvery;
  const auto spanAt = [&](int64_t step) {
    return SpanOfNumber(canvas, face, length, StepPosition(plan, step),
                        NumberAt(plan, face.unit, step));
  };
  const NumberSpan firstSpan = spanAt(0);
  const NumberSpan lastSpan = spanAt(lastNumbered);
  // On a ruler too short for both, the zero stands.
  const bool lastStands = lastNumbered > 0 && lastSpan.fits && !Crowds(lastSpan, firstSpan);
  const auto stands = [&](int64_t step, const NumberSpan& span) {
    if (step == 0) return span.fits;
    if (step == lastNumbered) return lastStands;
    return span.fits && !Crowds(span, firstSpan) && !(lastStands && Crowds(span, lastSpan));
  };
  int64_t first = 0;
  if (clip) {
    const int64_t reach = ClipReach(canvas, face, length, *clip);
    const int64_t lo = (horizontal ? clip->left : clip->top) - reach;
    const int64_t hi = (horizontal ? clip->right : clip->bottom) + reach;
    first = lo > 0 ? static_cast<int64_t>(lo / tickSpacing) : 0;
    last = std::min<int64_t>(last, static_cast<int64_t>(hi / tickSpacing) + 1);
  }
  const StyleColors& c = face.colors;
  if (first > 0) {
    const int64_t numbersBefore = CeilDiv(first * plan.drawnEvery, plan.numberedEvery);
    canvas.SetPenColor(AlternateTimes(c.BackColor, first, c.TickColor1, c.TickColor2));
    canvas.SetFontColor(AlternateTimes(c.TextColor1, numbersBefore, c.TextColor1, c.TextColor2));
  }
  // The ticks' lengths repeat with the numbered ticks, which every number falls on: count the
  // drawn ticks through one such period instead of dividing at each.
  const int64_t period = TicksOf(face.unit).numberEvery / plan.drawnEvery;
  std::array<int, kMaxTickPeriod> lengths{};
  for (int64_t k = 0; k < period; ++k) lengths[k] = TickLengthAt(face.unit, k * plan.drawnEvery);
  const int64_t numberPeriod = plan.numberedEvery / plan.drawnEvery;  // a multiple of `period`
  int64_t phase = first % period;
  int64_t numberPhase = first % numberPeriod;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t step = i * plan.drawnEvery;
    const int64_t p = StepPosition(plan, step);
    canvas.SetPenColor(Alternate(canvas.PenColor(), c.TickColor1, c.TickColor2));
    if (numberPhase == 0) {
      canvas.SetFontColor(Alternate(canvas.FontColor(), c.TextColor1, c.TextColor2));
      const NumberSpan span = spanAt(step);
      if (stands(step, span)) DrawNumberAt(canvas, face, span, NumberAt(plan, face.unit, step));
    }
    if (const std::optional<int64_t> at = tickAt(i, p)) {
      DrawTick(canvas, face, *at, lengths[static_cast<size_t>(phase)]);
    }
    if (++phase == period) phase = 0;
    if (++numberPhase == numberPeriod) numberPhase = 0;
  }
}

}  // namespace

int32_t NumberColumnWidth(Canvas& canvas, const ScaleFace& face) {
  int32_t digit = 0;
  for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, canvas.TextWidth({&d, 1}));
  const int64_t widest = std::max<int64_t>(RulerLength(face), 100);
  return digit * static_cast<int32_t>(std::to_string(widest).size());
}

Rect StaleBandAfterLengthChange(Canvas& canvas, const ScaleFace& now, int32_t oldLength) {
  const int64_t newLength = RulerLength(now);
  if (newLength == oldLength) return {};
  const int64_t shorter = std::min<int64_t>(newLength, oldLength);
  const int64_t longer = std::max<int64_t>(newLength, oldLength);
  if (longer < 0) return {};
  const int64_t reach = NumberReach(canvas, now, longer);
  const auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const int32_t from = clamp(std::max<int64_t>(0, shorter - reach));
  const int32_t to = clamp(shorter + 1);
  if (LiesHorizontally(now.direction)) return {from, 0, to, now.height};
  return {0, from, now.width, to};
}

void PaintScale(Canvas& canvas, const ScaleFace& face, std::optional<Rect> clip) {
  const StyleColors& c = face.colors;
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(c.BackColor);
  canvas.SetPenColor(c.BackColor);
  canvas.SetFontColor(c.TextColor1);
  canvas.Rectangle(0, 0, face.width, face.height);

  const int64_t length = RulerLength(face);
  if (length < 0) return;
  if (clip && clip->IsEmpty()) return;
  if (face.unit != Unit::kPixels) {
    PaintGraduated(canvas, face, length, clip);
    return;
  }

  const PositionRange range = VisiblePositions(canvas, face, length, clip);
  if (range.first > 0) {
    // Start part-way along: give the pen and font the colours the skipped positions leave.
    const int64_t ticksBefore = range.first / 2;
    const int64_t numbersBefore = (range.first + 19) / 20;
    canvas.SetPenColor(AlternateTimes(c.BackColor, ticksBefore, c.TickColor1, c.TickColor2));
    canvas.SetFontColor(AlternateTimes(c.TextColor1, numbersBefore, c.TextColor1, c.TextColor2));
  }

  for (int64_t p64 = range.first; p64 <= range.last; p64 += 2) {
    const int p = static_cast<int>(p64);
    canvas.SetPenColor(Alternate(canvas.PenColor(), c.TickColor1, c.TickColor2));
    if (p64 % 20 == 0) {
      canvas.SetFontColor(Alternate(canvas.FontColor(), c.TextColor1, c.TextColor2));
      DrawNumber(canvas, face, p64, std::to_string(p));
    }
    DrawTick(canvas, face, p64, TickLength(p64));
  }
}

}  // namespace core
