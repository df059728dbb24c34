// What a paint of the ruler's face costs: whole faces of growing length, and a narrow repaint at
// the far end of a long ruler, which should cost about what the same repaint costs on a short one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "bench/counting_canvas.h"
#include "core/base/geometry.h"
#include "core/loupe/loupe.h"
#include "core/loupe/loupe_model.h"
#include "core/measure/units.h"
#include "core/overlay/overlay.h"
#include "core/ruler/scale.h"

namespace {

constexpr int32_t kThickness = 60;  // the ruler's other dimension
constexpr int32_t kStrip = 16;      // a repaint as narrow as a dragged window edge uncovers

core::ScaleFace Face(core::TRulerDirection direction, int32_t length,
                     core::Unit unit = core::Unit::kPixels) {
  const bool horizontal = direction == core::rdHorizontal;
  core::ScaleFace face{direction,
                       horizontal ? length : kThickness,
                       horizontal ? kThickness : length,
                       {/*BackColor=*/0x00C0FFFF,
                        /*TickColor1=*/0x00000000,
                        /*TickColor2=*/0x00404040,
                        /*TextColor1=*/0x00000080,
                        /*TextColor2=*/0x00800000}};
  // A monitor of 96 pixels per inch at 100 %.
  face.unit = unit;
  face.pixelsPerUnit = core::PixelsPerUnit(unit, {"bench", 1.0, 0}, std::nullopt, length);
  return face;
}

// The last kStrip pixels along the ruler, across its whole thickness.
core::Rect FarEndStrip(core::TRulerDirection direction, int32_t length) {
  if (direction == core::rdHorizontal) return {length - kStrip, 0, length, kThickness};
  return {0, length - kStrip, kThickness, length};
}

void Paint(benchmark::State& state, core::TRulerDirection direction, std::optional<core::Rect> clip,
           core::Unit unit = core::Unit::kPixels) {
  const core::ScaleFace face = Face(direction, static_cast<int32_t>(state.range(0)), unit);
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

// Every other unit, horizontally: whole faces and the far-end strip.
void BM_FullPaint_Unit(benchmark::State& state) {
  const auto unit = static_cast<core::Unit>(state.range(1));
  state.SetLabel(std::string(core::UnitToken(unit)));
  Paint(state, core::rdHorizontal, std::nullopt, unit);
}
void BM_FarEndStrip_Unit(benchmark::State& state) {
  const auto unit = static_cast<core::Unit>(state.range(1));
  const auto length = static_cast<int32_t>(state.range(0));
  state.SetLabel(std::string(core::UnitToken(unit)));
  Paint(state, core::rdHorizontal, FarEndStrip(core::rdHorizontal, length), unit);
}

// What one pointer move paints with the pointer marker on, near the far end of the ruler: the
// marker's old place and its new one, each on its own, as the window paints them.
void BM_PointerMove(benchmark::State& state) {
  const auto length = static_cast<int32_t>(state.range(0));
  const core::ScaleFace face = Face(core::rdHorizontal, length);
  bench_support::CountingCanvas canvas;
  core::Overlay was, is;
  was.pointer = length - 40;
  was.pointerText = std::to_string(*was.pointer);
  is.pointer = length - 39;
  is.pointerText = std::to_string(*is.pointer);
  const core::Rect from = core::PointerMarkerArea(canvas, face, *was.pointer, was.pointerText);
  const core::Rect to = core::PointerMarkerArea(canvas, face, *is.pointer, is.pointerText);
  for (auto _ : state) {
    core::PaintScale(canvas, face, from);
    core::PaintOverlay(canvas, face, is, from);
    core::PaintScale(canvas, face, to);
    core::PaintOverlay(canvas, face, is, to);
    benchmark::ClobberMemory();
  }
}

// A whole face with sixteen marks and the quarter guides over it.
void BM_FullPaint_MarksAndGuides(benchmark::State& state) {
  const auto length = static_cast<int32_t>(state.range(0));
  const core::ScaleFace face = Face(core::rdHorizontal, length);
  core::Overlay overlay;
  overlay.guides = core::Guides::kQuarters;
  for (int32_t i = 0; i < 16; ++i) overlay.marks.push_back(length / 17 * (i + 1));
  bench_support::CountingCanvas canvas;
  for (auto _ : state) {
    core::PaintScale(canvas, face);
    core::PaintOverlay(canvas, face, overlay);
    benchmark::ClobberMemory();
  }
}

// 32767 is the longest ruler a window can be; 7680 an 8K screen.
BENCHMARK(BM_FullPaint_Horizontal)->Arg(500)->Arg(1920)->Arg(7680)->Arg(32767);
BENCHMARK(BM_FullPaint_Vertical)->Arg(500)->Arg(1920)->Arg(7680)->Arg(32767);
BENCHMARK(BM_FarEndStrip_Horizontal)->Arg(500)->Arg(32767);
BENCHMARK(BM_FarEndStrip_Vertical)->Arg(500)->Arg(32767);
BENCHMARK(BM_FullPaint_Unit)->ArgsProduct({{500, 1920, 32767}, {1, 2, 3, 4, 5}});
// The loupe's picture from the pixels it read: magnified, the grid from 8 times, the frame.
void BM_LoupeMagnify(benchmark::State& state) {
  const auto zoom = static_cast<int32_t>(state.range(0));
  core::PixelImage source;
  source.width = source.height = core::kLoupeSize / zoom;
  for (int32_t i = 0; i < source.width * source.height; ++i) {
    source.pixels.push_back(static_cast<core::Rgb>(i * 2654435761u) & 0xFFFFFF);
  }
  for (auto _ : state) {
    core::PixelImage picture = core::MagnifiedLoupe(source, zoom);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

// The loupe's side of the window system, counting what it is asked to show.
class CountingLoupeWindow : public core::LoupeWindow,
                            public core::Screen,
                            public core::Timers,
                            public core::LoupeHost {
 public:
  bool TrackPointer(bool) override { return true; }
  core::Point PointerPosition() const override { return {300, 200}; }
  core::Rect MonitorAt(core::Point) const override { return {0, 0, 1920, 1080}; }
  core::Rect DesktopBounds() const override { return {0, 0, 1920, 1080}; }
  int32_t PointerSize() const override { return 32; }
  core::PixelImage CaptureScreen(const core::Rect& area) override {
    core::PixelImage image;
    image.width = area.Width();
    image.height = area.Height();
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0x808080);
    return image;
  }
  void ShowLoupe(const core::Rect&, const core::PixelImage&, const core::LoupeStrip&) override {
    ++shows;
  }
  void HideLoupe() override {}
  void CopyText(const std::string&) override {}
  void SetTimer(core::TimerId, int32_t) override {}
  std::string PlaceAlongRuler(core::Point p) const override { return std::to_string(p.x) + " px"; }
  std::optional<core::RulerArea> RulerOnScreen() const override { return std::nullopt; }
  int64_t shows = 0;
};

// A pointer move to a new pixel: the whole update but for the window system's reading and
// painting; and one that stays within the pixel, which shows nothing ("shows" per move: 0).
void BM_LoupeMove(benchmark::State& state) {
  const bool samePixel = state.range(0) == 1;
  CountingLoupeWindow window;
  core::LoupeModel loupe(window, window, window, window);
  loupe.SetOn(true);
  loupe.ZoomBy(2);  // 16 times
  const int64_t before = window.shows;
  int32_t x = 300;
  for (auto _ : state) {
    if (!samePixel) x = x == 300 ? 301 : 300;
    loupe.PointerMoved({x, 200});
  }
  state.counters["shows"] = benchmark::Counter(static_cast<double>(window.shows - before),
                                               benchmark::Counter::kAvgIterations);
}

// The loupe's clock with the pointer and the screen at rest: a look at the screen that shows
// nothing ("shows" per look: 0), ten times a second; at zoom 2 it reads the most pixels.
void BM_LoupeRefreshAtRest(benchmark::State& state) {
  CountingLoupeWindow window;
  core::LoupeModel loupe(window, window, window, window);
  loupe.SetOn(true);
  loupe.ZoomBy(-1);  // 2 times
  const int64_t before = window.shows;
  for (auto _ : state) loupe.Refresh();
  state.counters["shows"] = benchmark::Counter(static_cast<double>(window.shows - before),
                                               benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_LoupeRefreshAtRest);
BENCHMARK(BM_LoupeMove)->Arg(0)->Arg(1)->ArgName("same_pixel");
BENCHMARK(BM_LoupeMagnify)->Arg(2)->Arg(4)->Arg(8)->Arg(16);
BENCHMARK(BM_PointerMove)->Arg(500)->Arg(32767);
BENCHMARK(BM_FullPaint_MarksAndGuides)->Arg(500)->Arg(1920)->Arg(32767);
BENCHMARK(BM_FarEndStrip_Unit)->ArgsProduct({{500, 32767}, {1, 2, 3, 4, 5}});

}  // namespace
