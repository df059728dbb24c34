// The ruler's side of the measure tool: it steps aside for the tool's picture, and comes back
// when the tool closes.
#include <stdexcept>
#include <string>

#include "core/measure_tool/span_label.h"
#include "core/ruler/ruler_model.h"

namespace core {

// The tool opens over the monitor that holds the pointer, on a picture taken with the ruler and
// the loupe hidden, so that its own lines never enter what it reads.
void RulerModel::OpenMeasureTool() {
  if (tool_.IsOpen()) return;
  const Point pointer = screen_.PointerPosition();
  const Rect monitor = screen_.MonitorAt(pointer);
  shownBeforeTool_ = shown_;
  if (shown_) window_.Hide();
  loupe_.RulerShown(false);
  overlay_.PointerLeft();
  std::string why;
  const PictureView picture = toolWindow_.ShowPictureOf(monitor, why);
  if (picture.Empty()) {
    ShowAfterMeasureTool();
    throw std::runtime_error(why.empty() ? "No picture of the screen can be had" : why);
  }
  const SpanScale scale =
      SpanScaleOn(measure_, toolWindow_.MonitorFactsAt(pointer), RememberedLength());
  tool_.Open(picture, monitor, scale, pointer);
}

void RulerModel::ShowAfterMeasureTool() {
  if (!shownBeforeTool_) return;
  window_.Show();
  loupe_.RulerShown(true);
}

void RulerModel::HandToMeasureTool(const MeasureToolEvent& event) {
  if (!tool_.IsOpen()) return;
  tool_.Handle(event);
  if (!tool_.IsOpen()) ShowAfterMeasureTool();
}

void RulerModel::PaintMeasureTool(Canvas& canvas, const Rect& clip) const {
  tool_.Paint(canvas, clip);
}

}  // namespace core
