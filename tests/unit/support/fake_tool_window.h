#pragma once
// The measure tool's window as the unit tests see it: it records what the model asks of it and
// shows the picture it is given.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/pixel_image.h"
#include "core/base/timers.h"
#include "core/measure_tool/measure_tool_model.h"
#include "tests/unit/support/test_canvases.h"

namespace testing_support {

class FakeToolWindow : public core::MeasureToolWindow, public core::Timers {
 public:
  core::PictureView ShowPictureOf(const core::Rect& monitor, std::string& why) override {
    shownOn.push_back(monitor);
    if (picture.pixels.empty()) {
      why = refusal;
      return {};
    }
    return core::PictureView::Of(picture);
  }
  core::MonitorFacts MonitorFactsAt(core::Point screen) const override {
    factsAskedAt.push_back(screen);
    return facts;
  }
  void Invalidate(const core::Rect& area) override { invalidated.push_back(area); }
  core::Size TextSize(std::string_view text) override {
    return {font.Width(text), font.lineHeight};
  }
  core::Size SmallTextSize(std::string_view text) override {
    return {font.Width(text) * 4 / 5, font.lineHeight * 4 / 5};
  }
  void MovePointer(core::Point screen) override { movedTo.push_back(screen); }
  void CopyText(const std::string& text) override { copied.push_back(text); }
  void CloseTool() override { ++closed; }
  void SetTimer(core::TimerId id, int32_t intervalMs) override {
    if (id == core::TimerId::kMeasureNote) noteTimer = intervalMs;
  }

  // What the next ShowPictureOf shows; none where it is empty, and then `refusal` says why.
  core::PixelImage picture;
  std::string refusal = "No screen picture";
  core::MonitorFacts facts{"TEST-1", 1.0, 0};
  std::vector<core::Rect> shownOn;
  mutable std::vector<core::Point> factsAskedAt;

  TestFont font;
  std::vector<core::Rect> invalidated;
  std::vector<core::Point> movedTo;
  std::vector<std::string> copied;
  int closed = 0;
  int32_t noteTimer = 0;
};

}  // namespace testing_support
