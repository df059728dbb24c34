#pragma once
// The measure tool's window on Linux (core/measure_tool/measure_tool_model.h): a still picture
// of one monitor read from the X server (on a Wayland desktop, from its screenshot portal) once
// the program's own windows have left the screen, shown full-screen over that monitor
// (MeasureToolView); the monitors' facts, the pointer and the clipboard as the ruler has them.

#include <QImage>
#include <string>
#include <string_view>

#include "core/base/screen.h"
#include "core/measure_tool/measure_tool_model.h"
#include "linux/measure_tool_view.h"
#include "linux/monitor_facts.h"

namespace linuxui {

class MeasureToolWindow : public core::MeasureToolWindow {
 public:
  // `monitors` and `screen` are the ruler's; `input` takes the window's events and `paint` draws
  // over the picture.
  MeasureToolWindow(MonitorFactsCache& monitors, core::Screen& screen, MeasureToolView::Input input,
                    MeasureToolView::Painter paint)
      : monitors_(monitors), screen_(screen), view_(std::move(input), std::move(paint)) {}

  core::PictureView ShowPictureOf(const core::Rect& monitor, std::string& why) override;
  core::MonitorFacts MonitorFactsAt(core::Point screen) const override;
  void Invalidate(const core::Rect& area) override { view_.InvalidateArea(area); }
  core::Size TextSize(std::string_view text) override { return view_.TextSize(text); }
  core::Size SmallTextSize(std::string_view text) override { return view_.SmallTextSize(text); }
  void MovePointer(core::Point screen) override;
  void CopyText(const std::string& text) override { screen_.CopyText(text); }
  void CloseTool() override;

 private:
  MonitorFactsCache& monitors_;
  core::Screen& screen_;
  MeasureToolView view_;
  QImage picture_;  // while the tool is open
};

}  // namespace linuxui
