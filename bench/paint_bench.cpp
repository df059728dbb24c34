// What a paint of the ruler's face costs: whole faces of growing length, and a narrow repaint at
// the far end of a long ruler, which should cost about what the same repaint costs on a short one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/counting_canvas.h"
#include "core/geometry.h"
#include "core/scale.h"

namespace {

constexpr int32_t kThickness = 60;  // the ruler's other dimension
constexpr int32_t kStrip = 16;      // a repaint as narrow as a dragged window edge uncovers

core::ScaleFace Face(core::TRulerDirection direction, int32_t length) {
  const bool horizontal = direction == core::rdHorizontal;
  return {direction,
          horizontal ? length : kThickness,
          horizontal ? kThickness : length,
          {/*BackColor=*/0x00C0FFFF,
           /*TickColor1=*/0x00000000,
           /*TickColor2=*/0x00404040,
           /*TextColor1=*/0x00000080,
           /*TextColor2=*/0x00800000}};
}

// The last kStrip pixels along the ruler, across its whole thickness.
core::Rect FarEndStrip(core::TRulerDirection direction, int32_t length) {
  if (direction == core::rdHorizontal) return {length - kStrip, 0, length, kThickness};
  return {0, length - kStrip, kThickness, length};
}

void Paint(benchmark::State& state, core::TRulerDirection direction,
           std::optional<core::Rect> clip) {
  const core::ScaleFace face = Face(direction, static_cast<int32_t>(state.range(0)));
  bench_support::CountingCanvas canvas;
  for (auto _ : state) {
    core::PaintScale(canvas, face, clip);
    benchmark::ClobberMemory();
  }
  state.counters["canvas_calls"] =
      benchmark::Counter(static_cast<double>(canvas.calls()), benchmark::Counter::kAvgIterations);
}

void BM_FullPaint_Horizontal(benchmark::State& state) {
  Paint(state, core::rdHorizontal, std::nullopt);
}
void BM_FullPaint_Vertical(benchmark::State& state) {
  Paint(state, core::rdVertical, std::nullopt);
}

void BM_FarEndStrip_Horizontal(benchmark::State& state) {
  const auto length = static_cast<int32_t>(state.range(0));
  Paint(state, core::rdHorizontal, FarEndStrip(core::rdHorizontal, length));
}
void BM_FarEndStrip_Vertical(benchmark::State& state) {
  const auto length = static_cast<int32_t>(state.range(0));
  Paint(state, core::rdVertical, FarEndStrip(core::rdVertical, length));
}

// 32767 is the longest ruler a window can be; 7680 an 8K screen.
BENCHMARK(BM_FullPaint_Horizontal)->Arg(500)->Arg(1920)->Arg(7680)->Arg(32767);
BENCHMARK(BM_FullPaint_Vertical)->Arg(500)->Arg(1920)->Arg(7680)->Arg(32767);
BENCHMARK(BM_FarEndStrip_Horizontal)->Arg(500)->Arg(32767);
BENCHMARK(BM_FarEndStrip_Vertical)->Arg(500)->Arg(32767);

}  // namespace
