/*
 * Holds the ruler's unit and each monitor's calibration, moves them to and from the settings
 * document, and turns pixel distances into text. Calibrations made or taken back since the start
 * lie over the settings read then, so CalibrationOf sees a change at once and WriteSettings
 * carries it over later. Calibrate takes the dialog's input and keeps dialog_ filled while the
 * dialog is open, even when hidden. Graduate gives a face its unit and scale, Painting notes the
 * monitor, and MonitorChanged compares with that note.
 */
#include "core/measure/measure_part.h"

#include "core/measure/graduation.h"
#include "core/ruler/placement.h"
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

void RemoveCalibration(IniDocument& doc, std::string_view monitorId) {
  doc.Remove(kCalibrationSection, CalibrationKey(monitorId));
}

void MeasurePart::ReadSettings(const IniDocument& doc) {
  unit_.Load(ReadUnit(doc));
  settingsAtStart_ = doc;
}

void MeasurePart::WriteSettings(IniDocument& doc) const {
  if (unit_.touched()) WriteUnit(doc, *unit_);
  // No key is in both collections, since accepting and resetting each take it out of the other, so
  // the order of these loops does not matter. The keys went through CalibrationKey when stored and
  // do so again here, so it has to leave its own result unchanged.
  for (const auto& [monitor, pixelsPerMetre] : calibrationsMade_) {
    WriteCalibration(doc, monitor, pixelsPerMetre);
  }
  for (const std::string& monitor : calibrationsReset_) RemoveCalibration(doc, monitor);
}

bool MeasurePart::SetUnit(Unit unit) {
  if (unit == *unit_) return false;
  unit_.Set(unit);
  return true;
}

std::optional<int32_t> MeasurePart::CalibrationOf(const MonitorFacts& monitor) const {
  const std::string key = CalibrationKey(monitor.id);
  const auto made = calibrationsMade_.find(key);
  if (made != calibrationsMade_.end()) return made->second;
  // A reset monitor may still have its old value in settingsAtStart_, so the reset has to be
  // looked up before the file's value.
  if (calibrationsReset_.contains(key)) return std::nullopt;
  return ReadCalibration(settingsAtStart_, monitor.id);
}

// --- The calibration dialog ------------------------------------------------------------------

bool MeasurePart::Calibrate(CalibrationInput input) {
  // Anything but kOpen while the dialog is closed is late, from a dialog on its way out.
  if (!dialog_ && input != CalibrationInput::kOpen) return false;
  switch (input) {
    case CalibrationInput::kOpen:
      OpenDialog();
      break;
    case CalibrationInput::kUnitChosen:
      ChooseDialogUnit();
      break;
    case CalibrationInput::kAccept:
      return AcceptLength();
    case CalibrationInput::kReset:
      return ResetCalibration();
    case CalibrationInput::kCancel:
      CloseDialog();
      break;
    case CalibrationInput::kResized:
      // ShowCalibration would bring a hidden dialog back, so a resize counts only while it is
      // shown.
      if (dialog_->shown) PlaceDialog(false);
      break;
  }
  return false;
}

// A second open keeps what the user typed: the dialog only comes to the front.
void MeasurePart::OpenDialog() {
  const bool fresh = !dialog_;
  if (fresh) {
    dialog_.emplace();
    dialog_->unit = *unit_ == Unit::kInches ? LengthUnit::kInches : LengthUnit::kCentimeters;
  }
  dialog_->shown = true;
  // The view goes first: CalibrationHost makes its dialog on the first view, and until then
  // reports a zero size and ignores ShowCalibration.
  ShowDialogState(fresh);
  PlaceDialog(true);
}

void MeasurePart::ChooseDialogUnit() {
  const LengthUnit unit = window_.CalibrationUnit();
  if (unit == dialog_->unit) return;
  dialog_->unit = unit;
  // What was wrong was said in the other unit.
  dialog_->message.clear();
  ShowDialogState(false);
}

bool MeasurePart::AcceptLength() {
  dialog_->unit = window_.CalibrationUnit();
  const CalibrationAnswer answer =
      JudgeLength(RulerLengthNow(), window_.CalibrationText(), dialog_->unit);
  if (!answer.pixelsPerMetre) {
    dialog_->message = answer.fault;
    ShowDialogState(false);
    // The field's text selected, so that the next length types over it.
    PlaceDialog(true);
    return false;
  }
  const std::string key = CalibrationKey(window_.RulerMonitorFacts().id);
  calibrationsMade_[key] = *answer.pixelsPerMetre;
  calibrationsReset_.erase(key);
  CloseDialog();
  return true;
}

bool MeasurePart::ResetCalibration() {
  const MonitorFacts monitor = window_.RulerMonitorFacts();
  // Looked up before the collections change, as CalibrationOf finds nothing once the reset is
  // recorded. An uncalibrated monitor gives false, and its face needs no new graduation.
  const bool calibrated = CalibrationOf(monitor).has_value();
  const std::string key = CalibrationKey(monitor.id);
  calibrationsMade_.erase(key);
  calibrationsReset_.insert(key);
  CloseDialog();
  return calibrated;
}

void MeasurePart::CloseDialog() {
  // The state goes before the window hides, so input that hiding sets off finds no open dialog and
  // Calibrate drops it.
  dialog_.reset();
  window_.HideCalibration();
}

void MeasurePart::ShowDialogState(bool fresh) {
  CalibrationDialogState& d = *dialog_;
  const int32_t length = RulerLengthNow();
  const MonitorFacts monitor = window_.RulerMonitorFacts();
  const std::optional<int32_t> calibration = CalibrationOf(monitor);
  const std::string typed = fresh ? d.reading : window_.CalibrationText();
  // Has to be compared before the next line replaces the reading. With "13.2" as the last reading,
  // a field still holding "13.2" takes the new length, while "13" counts as typed and stays. A
  // fresh dialog compares its reading with itself and so always follows.
  const bool following = typed == d.reading;
  d.reading = ReadingText(length, PixelsPerMetre(monitor, calibration), d.unit);
  window_.SetCalibrationView({CalibrationPrompt(length), following ? d.reading : typed, d.unit,
                              d.message, calibration.has_value()});
}

void MeasurePart::PlaceDialog(bool activate) {
  const RulerSpot ruler = ruler_();
  window_.ShowCalibration(BesideRuler(ruler.bounds, LiesHorizontally(ruler.direction),
                                      window_.CalibrationSize(), ruler.workArea),
                          activate);
}

int32_t MeasurePart::RulerLengthNow() const {
  const RulerSpot ruler = ruler_();
  return AlongRuler(ruler.direction, ruler.bounds.Width(), ruler.bounds.Height());
}

void MeasurePart::RulerChanged() {
  // A hidden dialog is left as it is here; RulerShown brings it up to date when the ruler returns.
  if (!dialog_ || !dialog_->shown) return;
  ShowDialogState(false);
  PlaceDialog(false);
}

void MeasurePart::RulerShown(bool shown) {
  if (!dialog_ || dialog_->shown == shown) return;
  dialog_->shown = shown;
  if (!shown) {
    window_.HideCalibration();
    return;
  }
  ShowDialogState(false);
  PlaceDialog(false);
}

// In Pixels the monitor is never asked.
void MeasurePart::Graduate(ScaleFace& face) const {
  if (*unit_ == Unit::kPixels) return;
  const MonitorFacts monitor = window_.RulerMonitorFacts();
  face.unit = *unit_;
  // The length comes from the face itself, so the face must have its extent before this call; a
  // percent depends on it.
  face.pixelsPerUnit = PixelsPerUnit(*unit_, monitor, CalibrationOf(monitor), RulerLength(face));
}

void MeasurePart::Painting() {
  if (*unit_ != Unit::kPixels) graduatedFor_ = window_.RulerMonitorFacts();
}

double MeasurePart::PixelsPerUnitOn(const MonitorFacts& monitor, int32_t length) const {
  return PixelsPerUnit(*unit_, monitor, CalibrationOf(monitor), length);
}

bool MeasurePart::MonitorChanged() const {
  // In Pixels the noted monitor may be an old one, since Painting skips it, so the unit is tested
  // first.
  return *unit_ != Unit::kPixels && window_.RulerMonitorFacts() != graduatedFor_;
}

std::string MeasurePart::LengthText(const ScaleFace& face) const {
  return ReadoutText(face.unit, face.pixelsPerUnit, RulerLength(face));
}

std::string MeasurePart::OffsetText(const ScaleFace& face, int64_t pixels) const {
  return DistanceText(face.unit, face.pixelsPerUnit, pixels);
}

std::string MeasurePart::SpanText(const ScaleFace& face, int64_t pixels) const {
  // With 5 pixels to a percent and a 500-pixel ruler, 250 pixels give "Δ 50.0 % of 500 px"; in
  // Pixels both numbers stand bare, "Δ 250 of 500".
  return std::string(kDistanceSign) + DistanceText(face.unit, face.pixelsPerUnit, pixels) +
         " of " + LengthText(face);
}

std::string MeasurePart::PlaceText(const ScaleFace& face, int64_t along) const {
  std::string text = DistanceText(face.unit, face.pixelsPerUnit, along);
  if (face.unit == Unit::kPixels) text += " px";
  // DistanceText drops the sign, so it is put back here: -12 in Pixels becomes "12", then "12 px",
  // then "-12 px".
  return along < 0 ? "-" + text : text;
}

}  // namespace core
