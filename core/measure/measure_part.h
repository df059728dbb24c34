#pragma once
// What the ruler measures in: the unit its scale is graduated in, each monitor's calibration, the
// monitor it was last graduated for, and every distance the ruler writes (its length in the
// readout, the pointer marker's offset, a span between marks, a place along it for the loupe).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/measure/units.h"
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
  // Asks for the ruler's real length in a small modal dialog that says how long the ruler is
  // now (`devicePixels`) and takes a number and its unit (`suggested` chosen first). Nothing
  // when the user cancels.
  virtual std::optional<RealLength> AskRealLength(int32_t devicePixels, LengthUnit suggested) = 0;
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

class MeasurePart : public SettingsPart {
 public:
  explicit MeasurePart(MeasureWindow& window) : window_(window) {}

  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;

  Unit CurrentUnit() const { return *unit_; }
  // The unit chosen; false when it already was the unit.
  bool SetUnit(Unit unit);
  // Asks for the real length of a ruler `length` device pixels long and from then on measures
  // the monitor that holds it by it; false when the user cancelled. An answer that gives no
  // plausible monitor fails with the reason.
  bool Calibrate(int32_t length);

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

  MeasureWindow& window_;
  Touched<Unit> unit_{Unit::kPixels};
  // The settings file as read at start, for the monitors' calibrations, and those made since.
  IniDocument settingsAtStart_;
  std::map<std::string, int32_t> calibrationsMade_;
  // The monitor the face was last painted for, in a unit other than Pixels.
  MonitorFacts graduatedFor_;
};

}  // namespace core
