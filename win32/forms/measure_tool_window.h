#pragma once
// The measure tool's window on Windows (core/measure_tool/measure_tool_model.h): the view that
// shows its picture, made the first time the tool opens, the facts of the monitor it opens on,
// the pointer's moves and the clipboard.

#include <functional>
#include <memory>
#include <vector>

#include "core/measure_tool/measure_tool_model.h"
#include "win32/ui/font.h"
#include "win32/ui/measure_tool_view.h"
#include "win32/ui/monitors.h"
#include "win32/ui/win.h"

class MeasureToolWindow : public core::MeasureToolWindow {
 public:
  struct Hooks {
    // The program's windows that step aside for the picture (hidden by the time it is taken).
    std::function<std::vector<HWND>()> steppingAside;
    std::function<void(const core::MeasureToolEvent&)> input;
    std::function<void(core::Canvas&, const core::Rect& clip)> paint;
  };

  // The tool's window stays above `owner`, which holds the clipboard for it; its labels are in
  // `font`; `monitorFacts` is the ruler's own reading of the monitors.
  MeasureToolWindow(HWND owner, const ui::FontSpec& font, ui::MonitorFactsCache& monitorFacts,
                    Hooks hooks);
  ~MeasureToolWindow() override;

  core::PictureView ShowPictureOf(const core::Rect& monitor, std::string& why) override;
  core::MonitorFacts MonitorFactsAt(core::Point screen) const override;
  void Invalidate(const core::Rect& area) override;
  core::Size TextSize(std::string_view text) override;
  core::Size SmallTextSize(std::string_view text) override;
  void MovePointer(core::Point screen) override;
  void CopyText(const std::string& text) override;
  void CloseTool() override;

 private:
  HWND owner_;
  ui::FontSpec font_;
  ui::MonitorFactsCache& monitorFacts_;
  Hooks hooks_;
  std::unique_ptr<ui::MeasureToolView> view_;
};
