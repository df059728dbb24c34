// What the measure tool's edge finding costs: the four beams from a pointer on a 3840x2160
// picture in the worst case (beams across the whole width and height), the sides of a
// whole-screen rectangle snapping, and the edges of the row under the longest ruler (32767
// pixels) that marks snap to; and a pointer move while a line or a protractor is drawn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/counting_canvas.h"
#include "core/base/geometry.h"
#include "core/base/timers.h"
#include "core/measure_tool/edge_finder.h"
#include "core/measure_tool/measure_tool_model.h"
#include "core/measure_tool/picture.h"
#include "core/measure_tool/snap_row.h"
#include "core/measure_tool/tolerance.h"

namespace {

constexpr int32_t kWidth = 3840;
constexpr int32_t kHeight = 2160;

// A 4K picture that holds no edge at the default tolerance, so that every beam runs to the
// picture's edge. Plain: one colour, which a beam passes at a comparison a pixel. Dithered:
// two greys 20 apart in a checkerboard, so that every pixel differs from the start and its
// channels are compared.
std::vector<core::Rgb> Picture(bool dithered) {
  std::vector<core::Rgb> pixels(static_cast<size_t>(kWidth) * kHeight, 0x808080);
  if (!dithered) return pixels;
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = (y & 1); x < kWidth; x += 2)
      pixels[static_cast<size_t>(y) * kWidth + x] = 0x949494;
  }
  return pixels;
}

// The pointer in the middle (two beams across each half), or at the left edge (one beam
// across the whole width).
void FindSpan(benchmark::State& state, bool dithered, core::Point from) {
  const std::vector<core::Rgb> pixels = Picture(dithered);
  const core::PictureView picture{pixels.data(), kWidth, kHeight, kWidth};
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::FindSpan(picture, from, core::kDefaultTolerance));
  }
}

void BM_FindSpan4K_Plain_Middle(benchmark::State& state) {
  FindSpan(state, false, {kWidth / 2, kHeight / 2});
}
void BM_FindSpan4K_Plain_LeftEdge(benchmark::State& state) {
  FindSpan(state, false, {0, kHeight / 2});
}
void BM_FindSpan4K_Dithered_Middle(benchmark::State& state) {
  FindSpan(state, true, {kWidth / 2, kHeight / 2});
}
void BM_FindSpan4K_Dithered_LeftEdge(benchmark::State& state) {
  FindSpan(state, true, {0, 0});
}
BENCHMARK(BM_FindSpan4K_Plain_Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindSpan4K_Plain_LeftEdge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindSpan4K_Dithered_Middle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindSpan4K_Dithered_LeftEdge)->Unit(benchmark::kMicrosecond);

// The pointer on a new column of 16 pixels (one cache line of a row) at each step, so that the
// vertical beams read rows the cache does not hold: a 4K picture (33 MB) outgrows the cache,
// as it does when the tool has just opened.
void BM_FindSpan4K_Dithered_ColdColumns(benchmark::State& state) {
  const std::vector<core::Rgb> pixels = Picture(true);
  const core::PictureView picture{pixels.data(), kWidth, kHeight, kWidth};
  int32_t x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::FindSpan(picture, {x, kHeight / 2}, core::kDefaultTolerance));
    x = (x + 16) % kWidth;
  }
}
BENCHMARK(BM_FindSpan4K_Dithered_ColdColumns)->Unit(benchmark::kMicrosecond);

// A rectangle let go around the whole 4K picture: each side weighs nine boundaries along its
// full length.
void BM_SnapBounds4K_WholeScreen(benchmark::State& state) {
  const std::vector<core::Rgb> pixels = Picture(true);
  const core::PictureView picture{pixels.data(), kWidth, kHeight, kWidth};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        core::SnapBounds(picture, {2, 2, kWidth - 2, kHeight - 2}, core::kDefaultTolerance));
  }
}
BENCHMARK(BM_SnapBounds4K_WholeScreen)->Unit(benchmark::kMicrosecond);

// The row under a ruler `range(0)` long, with an edge every 37 pixels, made into its edges,
// and a mark snapped.
void BM_SnapRow(benchmark::State& state) {
  const auto length = static_cast<int32_t>(state.range(0));
  std::vector<core::Rgb> row(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) row[i] = (i / 37) % 2 ? 0xFFFFFF : 0x202020;
  for (auto _ : state) {
    const core::SnapRow snap(row, core::kDefaultTolerance);
    benchmark::DoNotOptimize(snap.Snap(length / 2));
  }
  state.counters["edges"] =
      static_cast<double>(core::SnapRow(row, core::kDefaultTolerance).Edges().size());
}
BENCHMARK(BM_SnapRow)->Arg(500)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The tool's window for the benchmark: it keeps what a move invalidated, for the paint that
// follows, and measures text as the counting canvas does.
class BenchToolWindow : public core::MeasureToolWindow, public core::Timers {
 public:
  core::PictureView ShowPictureOf(const core::Rect&, std::string&) override { return {}; }
  core::MonitorFacts MonitorFactsAt(core::Point) const override { return {"bench", 1.0, 0}; }
  void Invalidate(const core::Rect& area) override { invalidated.push_back(area); }
  core::Size TextSize(std::string_view text) override {
    return {static_cast<int32_t>(text.size()) * bench_support::CountingCanvas::kCharWidth,
            bench_support::CountingCanvas::kLineHeight};
  }
  core::Size SmallTextSize(std::string_view text) override { return TextSize(text); }
  void MovePointer(core::Point) override {}
  void CopyText(const std::string&) override {}
  void CloseTool() override {}
  void SetTimer(core::TimerId, int32_t) override {}

  std::vector<core::Rect> invalidated;
};

// One pointer move while a line (or a protractor's second arm) is drawn across a 3840x2160
// picture in centimetres, and the repaint of what it invalidated: one paint over the box that
// holds it all, clipped to it by the window system (as both programs paint the tool). Compare
// with BM_FarEndStrip_Horizontal (paint_bench.cpp), a 16-pixel strip of the ruler's face.
// With `repaintOnly`, the move is made once and the repaint of what it invalidated is timed
// alone: the part the window system asks for, against the ruler's own repaint.
void MoveWhileDrawing(benchmark::State& state, char mode, std::vector<core::Point> placed,
                      bool repaintOnly = false) {
  const std::vector<core::Rgb> pixels = Picture(false);
  const core::PictureView picture{pixels.data(), kWidth, kHeight, kWidth};
  BenchToolWindow window;
  core::MeasureToolModel tool{window, window};
  tool.Open(picture, {0, 0, kWidth, kHeight}, {core::Unit::kCentimeters, 37.8, 37.8}, {0, 0});
  tool.CharacterTyped(mode);
  for (const core::Point p : placed) {
    tool.LeftPressed(p);
    tool.LeftReleased(p, {});
  }
  bench_support::CountingCanvas canvas;
  window.invalidated.reserve(256);
  int32_t step = 0;
  if (repaintOnly) {
    tool.PointerMoved({3700, 150});
    window.invalidated.clear();
    tool.PointerMoved({3701, 151});
    core::Rect box;
    for (const core::Rect& r : window.invalidated) box = core::Union(box, r);
    for (auto _ : state) {
      tool.Paint(canvas, box);
      benchmark::ClobberMemory();
    }
    return;
  }
  for (auto _ : state) {
    window.invalidated.clear();
    // Back and forth by a pixel, far from where the line starts: the longest line to repaint.
    tool.PointerMoved({3700 + (step & 1), 150 + (step & 1)});
    ++step;
    core::Rect box;
    for (const core::Rect& r : window.invalidated) box = core::Union(box, r);
    tool.Paint(canvas, box);
    benchmark::ClobberMemory();
  }
  state.counters["areas"] = static_cast<double>(window.invalidated.size());
}

void BM_LineMove4K(benchmark::State& state) {
  MoveWhileDrawing(state, '3', {{100, 2000}});
}
void BM_ProtractorMove4K(benchmark::State& state) {
  MoveWhileDrawing(state, '4', {{1900, 1800}, {100, 2000}});
}
void BM_LineRepaint4K(benchmark::State& state) {
  MoveWhileDrawing(state, '3', {{100, 2000}}, true);
}
void BM_ProtractorRepaint4K(benchmark::State& state) {
  MoveWhileDrawing(state, '4', {{1900, 1800}, {100, 2000}}, true);
}
BENCHMARK(BM_LineMove4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRepaint4K);
BENCHMARK(BM_ProtractorRepaint4K);
BENCHMARK(BM_ProtractorMove4K)->Unit(benchmark::kMicrosecond);

}  // namespace
