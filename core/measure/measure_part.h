#pragma once
// What the ruler measures in: the unit its scale is graduated in, each monitor's calibration and
// the dialog that makes and takes back one, the monitor it was last graduated for, and every
// distance the ruler writes (its length in the readout, the pointer marker's offset, a span
// between marks, a place along it for the loupe).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/base/geometry.h"
#include "core/measure/calibration_dialog.h"
#include "core/measure/units.h"
#include "core/ruler/ruler_direction.h"
#include "core/ruler/scale.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

// What the measure part needs of the window system.
class MeasureWindow {
 public:
  virtual ~MeasureWindow() = default;
  // What the monitor that holds most of the ruler tells of itself. Asked at every paint in a
  // unit other than Pixels: the window keeps what it read of a monitor rather than ask the
  // system again.
  virtual MonitorFacts RulerMonitorFacts() const = 0;

  // --- The calibration dialog (core/measure/calibration_dialog.h). It does not block the ruler,
  // which takes its keys, moves and resizes while the dialog is open. The dialog hands on what
  // the user does there as `RulerModel::Run(Command::kCalibrate, CalibrationTag(input))`, and
  // the model alone shows and hides it: Cancel, Esc and the close box only hand on kCancel.
  // Shows `view` in the dialog, which is made the first time (hidden). The field is set only
  // where it holds another text, so that the caret and the selection stay where the user left
  // them; setting the unit choice hands on no kUnitChosen.
  virtual void SetCalibrationView(const CalibrationView& view) = 0;
  // The dialog's size on the screen, its frame included, in device pixels.
  virtual Size CalibrationSize() const = 0;
  // Puts the dialog's outer top-left corner at `place` (device pixels) and shows it above the
  // ruler; with `activate`, in front and active as well, its field's text selected for typing
  // over.
  virtual void ShowCalibration(Point place, bool activate) = 0;
  virtual void HideCalibration() = 0;
  // What the field holds now, as the user left it (UTF-8), and the unit chosen.
  virtual std::string CalibrationText() const = 0;
  virtual LengthUnit CalibrationUnit() const = 0;
};

// Where the ruler is, as the calibration dialog stands beside it and speaks of its length.
struct RulerSpot {
  Rect bounds;  // on the screen
  TRulerDirection direction = rdHorizontal;
  Rect workArea;  // of the monitor that holds it
};

inline constexpr std::string_view kUnitKey = "Unit";
// Device pixels per metre of each calibrated monitor, one key a monitor.
inline constexpr std::string_view kCalibrationSection = "Calibration";
// Before a span that the readout measures between marks: a capital delta and a space.
inline constexpr std::string_view kDistanceSign = "\xCE\x94 ";

// The keys: "Unit" in [Global] (missing or unknown: Pixels), and a key a monitor in
// [Calibration], its device pixels per metre (ignored unless plausible).
Unit ReadUnit(const IniDocument& doc);
void WriteUnit(IniDocument& doc, Unit unit);
std::optional<int32_t> ReadCalibration(const IniDocument& doc, std::string_view monitorId);
void WriteCalibration(IniDocument& doc, std::string_view monitorId, int32_t pixelsPerMetre);
void RemoveCalibration(IniDocument& doc, std::string_view monitorId);

// The calibration dialog while it is open, as the measure part keeps it.
struct CalibrationDialogState {
  LengthUnit unit = LengthUnit::kCentimeters;
  // The ruler's length as the dialog last put it in the field: while the field still holds it,
  // the user has not typed there.
  std::string reading;
  std::string message;
  bool shown = true;  // false while the ruler is hidden
};

class MeasurePart : public SettingsPart {
 public:
  // `ruler` tells where the ruler is now.
  MeasurePart(MeasureWindow& window, std::function<RulerSpot()> ruler)
      : window_(window), ruler_(std::move(ruler)) {}

  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;

  Unit CurrentUnit() const { return *unit_; }
  // The unit chosen; false when it already was the unit.
  bool SetUnit(Unit unit);

  // --- The calibration dialog: what the user did in it (kOpen from the menu). True when the
  // calibration of the ruler's monitor changed, so that the face must be graduated anew.
  //   kOpen        opens the dialog beside the ruler, active; an open one comes to the front,
  //                keeping what was typed
  //   kUnitChosen  the field follows the unit while the user has not typed in it
  //   kAccept      a length it takes calibrates the monitor that holds the ruler and closes
  //                the dialog; another keeps it open and says what it takes
  //   kReset       the monitor is measured by what it reports again: its key leaves the
  //                settings file at the next save; the dialog closes
  //   kCancel      closes it, changing nothing
  bool Calibrate(CalibrationInput input);
  // The ruler's length, place, orientation or monitor changed: an open dialog says the new
  // length, its field follows while the user has not typed in it, and it stands beside the
  // ruler again.
  void RulerChanged();
  // The ruler was hidden or shown again: an open dialog with it, as it was left.
  void RulerShown(bool shown);

  // Graduates a face in the unit, for the monitor that holds the ruler.
  void Graduate(ScaleFace& face) const;
  // The face is about to be painted for the monitor that holds the ruler now.
  void Painting();
  // Whether the face must be graduated anew: the ruler now lies on another monitor (or the same
  // one changed) since it was painted.
  bool MonitorChanged() const;
  // Whether a length change changes the whole face: percents follow the length, and numbers
  // thin out differently.
  bool LengthChangesFace() const { return *unit_ != Unit::kPixels; }
  // Device pixels of one unit on `monitor`, by its calibration or else the size it reports, with
  // a ruler `length` long (a percent is of it): what the measure tool writes the spans it finds
  // on that monitor in.
  double PixelsPerUnitOn(const MonitorFacts& monitor, int32_t length) const;

  // --- The texts, for a face graduated by `Graduate`.
  // The readout: the ruler's length.
  std::string LengthText(const ScaleFace& face) const;
  // A distance from the ruler's zero, as the pointer marker gives it.
  std::string OffsetText(const ScaleFace& face, int64_t pixels) const;
  // A span between two places along the ruler, as the readout gives it between marks, with the
  // ruler's length: "Δ 5.1 cm of 13.2 cm".
  std::string SpanText(const ScaleFace& face, int64_t pixels) const;
  // A place along the ruler that may lie before its zero, as the loupe gives it: signed, and
  // "px" after a number of pixels.
  std::string PlaceText(const ScaleFace& face, int64_t along) const;

 private:
  std::optional<int32_t> CalibrationOf(const MonitorFacts& monitor) const;
  void OpenDialog();
  void ChooseDialogUnit();
  bool AcceptLength();
  bool ResetCalibration();
  void CloseDialog();
  // Shows the dialog's state for the ruler as it is now; `fresh`, over whatever the field held.
  void ShowDialogState(bool fresh);
  void PlaceDialog(bool activate);
  int32_t RulerLengthNow() const;

  MeasureWindow& window_;
  std::function<RulerSpot()> ruler_;
  Touched<Unit> unit_{Unit::kPixels};
  // The settings file as read at start, for the monitors' calibrations, and those made and
  // taken back since (by settings key).
  IniDocument settingsAtStart_;
  std::map<std::string, int32_t> calibrationsMade_;
  std::set<std::string> calibrationsReset_;
  std::optional<CalibrationDialogState> dialog_;
  // The monitor the face was last painted for, in a unit other than Pixels.
  MonitorFacts graduatedFor_;
};

}  // namespace core
