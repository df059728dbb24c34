#include "core/measure/measure_part.h"

#include <stdexcept>

#include "core/measure/calibration_dialog.h"
#include "core/measure/graduation.h"
#include "core/settings/settings.h"
#include "core/text/int_convert.h"

namespace core {

Unit ReadUnit(const IniDocument& doc) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, kUnitKey);
  return UnitFromToken(text.value_or(std::string())).value_or(Unit::kPixels);
}

void WriteUnit(IniDocument& doc, Unit unit) {
  doc.Write(kSettingsSection, kUnitKey, UnitToken(unit));
}

std::optional<int32_t> ReadCalibration(const IniDocument& doc, std::string_view monitorId) {
  const std::optional<std::string> text = doc.Read(kCalibrationSection, CalibrationKey(monitorId));
  if (!text) return std::nullopt;
  const int32_t value = StrToIntDef(*text, 0);
  if (!PlausiblePixelsPerMetre(value)) return std::nullopt;
  return value;
}

void WriteCalibration(IniDocument& doc, std::string_view monitorId, int32_t pixelsPerMetre) {
  doc.Write(kCalibrationSection, CalibrationKey(monitorId), std::to_string(pixelsPerMetre));
}

void MeasurePart::ReadSettings(const IniDocument& doc) {
  unit_.Load(ReadUnit(doc));
  settingsAtStart_ = doc;
}

void MeasurePart::WriteSettings(IniDocument& doc) const {
  if (unit_.touched()) WriteUnit(doc, *unit_);
  for (const auto& [monitor, pixelsPerMetre] : calibrationsMade_) {
    WriteCalibration(doc, monitor, pixelsPerMetre);
  }
}

bool MeasurePart::SetUnit(Unit unit) {
  if (unit == *unit_) return false;
  unit_.Set(unit);
  return true;
}

bool MeasurePart::Calibrate(int32_t length) {
  const std::optional<RealLength> answer = window_.AskRealLength(
      length, *unit_ == Unit::kInches ? LengthUnit::kInches : LengthUnit::kCentimeters);
  if (!answer) return false;
  const std::optional<int32_t> pixelsPerMetre = CalibrationFor(length, answer->text, answer->unit);
  if (!pixelsPerMetre) {
    throw std::runtime_error("The ruler cannot be " + answer->text + " " +
                             CalibrationUnitName(answer->unit) + " long");
  }
  calibrationsMade_[CalibrationKey(window_.RulerMonitorFacts().id)] = *pixelsPerMetre;
  return true;
}

std::optional<int32_t> MeasurePart::CalibrationOf(const MonitorFacts& monitor) const {
  const auto made = calibrationsMade_.find(CalibrationKey(monitor.id));
  if (made != calibrationsMade_.end()) return made->second;
  return ReadCalibration(settingsAtStart_, monitor.id);
}

// In Pixels the monitor is never asked.
void MeasurePart::Graduate(ScaleFace& face) const {
  if (*unit_ == Unit::kPixels) return;
  const MonitorFacts monitor = window_.RulerMonitorFacts();
  face.unit = *unit_;
  face.pixelsPerUnit = PixelsPerUnit(*unit_, monitor, CalibrationOf(monitor), RulerLength(face));
}

void MeasurePart::Painting() {
  if (*unit_ != Unit::kPixels) graduatedFor_ = window_.RulerMonitorFacts();
}

bool MeasurePart::MonitorChanged() const {
  return *unit_ != Unit::kPixels && window_.RulerMonitorFacts() != graduatedFor_;
}

std::string MeasurePart::LengthText(const ScaleFace& face) const {
  return ReadoutText(face.unit, face.pixelsPerUnit, RulerLength(face));
}

std::string MeasurePart::OffsetText(const ScaleFace& face, int64_t pixels) const {
  return DistanceText(face.unit, face.pixelsPerUnit, pixels);
}

std::string MeasurePart::SpanText(const ScaleFace& face, int64_t pixels) const {
  return std::string(kDistanceSign) + DistanceText(face.unit, face.pixelsPerUnit, pixels) +
         " of " + LengthText(face);
}

std::string MeasurePart::PlaceText(const ScaleFace& face, int64_t along) const {
  std::string text = DistanceText(face.unit, face.pixelsPerUnit, along);
  if (face.unit == Unit::kPixels) text += " px";
  return along < 0 ? "-" + text : text;
}

}  // namespace core
