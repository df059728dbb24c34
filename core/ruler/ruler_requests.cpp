// What reaches the ruler from outside its window: its global shortcuts, and the program started
// again with an option (core/app/command_line.h).
#include <optional>

#include "core/ruler/ruler_model.h"

namespace core {

// The keys held show beside "Measure..."; keys that another program holds, none.
void RulerModel::HoldShortcuts() {
  shortcuts_.Hold(window_);
  const bool held = shortcuts_.Held(GlobalShortcut::kMeasure);
  menu_.ShowKey(Command::kMeasure,
                held ? ShortcutText(shortcuts_.Keys(GlobalShortcut::kMeasure)) : std::string());
  window_.MenuChanged();
}

void RulerModel::ShortcutPressed(GlobalShortcut which) {
  Requested(which == GlobalShortcut::kMeasure ? OutsideRequest::kMeasure
                                              : OutsideRequest::kToggleShown);
}

void RulerModel::Answer(OutsideRequest request) {
  switch (request) {
    case OutsideRequest::kMeasure:
      if (tool_.IsOpen()) {
        tool_.Close();
        ShowAfterMeasureTool();
      } else {
        OpenMeasureTool();
      }
      break;
    case OutsideRequest::kToggleShown:
      // While the tool is open the ruler is out of its way; it comes back as the tool closes.
      if (tool_.IsOpen()) break;
      if (shown_) {
        GoToTray();
      } else {
        ShowFromTray();
      }
      break;
    case OutsideRequest::kToggleLoupe:
      Run(Command::kToggleLoupe);
      break;
    // A mode named: the tool opens in it, or, open already, switches to it and stays.
    case OutsideRequest::kMeasureSpacing:
    case OutsideRequest::kMeasureBounds:
    case OutsideRequest::kMeasureLine:
    case OutsideRequest::kMeasureAngle:
      if (const std::optional<MeasureMode> mode = RequestedMeasureMode(request)) {
        tool_.ChooseMode(*mode);
      }
      OpenMeasureTool();
      break;
  }
}

}  // namespace core
