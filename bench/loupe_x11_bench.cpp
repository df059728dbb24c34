// On the X server it runs on (DISPLAY): the loupe's update (the screen's pixels of the small
// area read, magnified, and the loupe's window painted) at each zoom; and the measure tool's
// opening (the monitor's picture taken and shown full-screen, painted) against one full-screen
// read of the same monitor.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "core/loupe/loupe.h"
#include "linux/loupe_view.h"
#include "linux/measure_tool_window.h"
#include "linux/monitor_facts.h"
#include "linux/screen_pixels.h"
#include "linux/x11_display.h"

namespace {

void BM_LoupeUpdateX11(benchmark::State& state) {
  const auto zoom = static_cast<int32_t>(state.range(0));
  const core::Rect monitor = linuxui::XScreenReport().bounds;
  linuxui::LoupeView view;
  int32_t x = monitor.Width() / 2;
  const int32_t y = monitor.Height() / 2;
  for (auto _ : state) {
    x = x == monitor.Width() / 2 ? x + 1 : x - 1;  // a new pixel each time
    const core::PixelImage source = linuxui::RootPixels(core::LoupeSource({x, y}, zoom));
    const core::PixelImage picture = core::MagnifiedLoupe(source, zoom);
    view.Present(core::LoupePlace({x, y}, zoom, monitor, 32), picture,
                 {std::to_string(x) + ", " + std::to_string(y) + "   120 px",
                  core::ColorText(source.pixels.empty() ? 0 : source.pixels[0]), 0});
    view.repaint();  // painted now, not when the event loop comes round
    QApplication::sync();
  }
}

BENCHMARK(BM_LoupeUpdateX11)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// One read of the whole monitor's pixels, which the tool's opening is measured against.
void BM_FullScreenCaptureX11(benchmark::State& state) {
  const core::Rect monitor = linuxui::XScreenReport().bounds;
  for (auto _ : state) {
    benchmark::DoNotOptimize(linuxui::RootImage(monitor));
  }
}
BENCHMARK(BM_FullScreenCaptureX11)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tool's window as the ruler opens it (no window of the program on the screen to wait
// for): the picture taken, the window shown over the monitor and painted, the server caught up.
void BM_MeasureToolOpenX11(benchmark::State& state) {
  const core::Rect monitor = linuxui::XScreenReport().bounds;
  QWidget ruler;
  linuxui::X11Screen screen(ruler);
  linuxui::MonitorFactsCache monitors;
  linuxui::MeasureToolWindow tool(monitors, screen, [](const core::MeasureToolEvent&) {},
                                  [](core::Canvas&, const core::Rect&) {});
  for (auto _ : state) {
    std::string why;
    benchmark::DoNotOptimize(tool.ShowPictureOf(monitor, why));
    QApplication::processEvents();  // shown and painted
    QApplication::sync();
    state.PauseTiming();
    tool.CloseTool();
    QApplication::processEvents();
    QApplication::sync();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MeasureToolOpenX11)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
