#include "core/settings/settings.h"

#include <optional>
#include <string>

#include "core/loupe/loupe.h"
#include "core/text/int_convert.h"

namespace core {
namespace {

int32_t ReadInteger(const IniDocument& doc, std::string_view key, int32_t def) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, key);
  return StrToIntDef(text.value_or(std::string()), def);
}

// Widened so that extreme sizes cannot overflow before the halving.
int32_t Centred(int32_t start, int32_t available, int32_t size) {
  return static_cast<int32_t>(start + (static_cast<int64_t>(available) - size) / 2);
}

}  // namespace

Settings ReadSettings(const IniDocument& doc, const SettingsDefaultsInput& in) {
  Settings s;
  s.styleIndex = ReadInteger(doc, kStyleKey, kDefaultStyleIndex);
  s.left = ReadInteger(doc, kLeftKey, Centred(in.workAreaLeft, in.workAreaWidth, in.windowWidth));
  s.top = ReadInteger(doc, kTopKey, Centred(in.workAreaTop, in.workAreaHeight, in.windowHeight));
  s.rulerWidth = ReadInteger(doc, kWidthKey, kDefaultRulerWidth);
  s.rulerHeight = ReadInteger(doc, kHeightKey, kDefaultRulerHeight);
  // Conversion to an unsigned byte keeps the low 8 bits: 257 -> 1, -1 -> 255.
  s.direction = static_cast<uint8_t>(ReadInteger(doc, kDirectionKey, kDefaultDirection));
  return s;
}

void WriteSettings(IniDocument& doc, const Settings& s) {
  doc.Write(kSettingsSection, kStyleKey, std::to_string(s.styleIndex));
  doc.Write(kSettingsSection, kLeftKey, std::to_string(s.left));
  doc.Write(kSettingsSection, kTopKey, std::to_string(s.top));
  doc.Write(kSettingsSection, kWidthKey, std::to_string(s.rulerWidth));
  doc.Write(kSettingsSection, kHeightKey, std::to_string(s.rulerHeight));
  doc.Write(kSettingsSection, kDirectionKey, std::to_string(static_cast<unsigned>(s.direction)));
}

}  // namespace core

namespace core {

Unit ReadUnit(const IniDocument& doc) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, kUnitKey);
  return UnitFromToken(text.value_or(std::string())).value_or(Unit::kPixels);
}

void WriteUnit(IniDocument& doc, Unit unit) {
  doc.Write(kSettingsSection, kUnitKey, UnitToken(unit));
}

std::vector<int32_t> ReadMarks(const IniDocument& doc, TRulerDirection direction, int32_t length) {
  return MarksFromText(doc.Read(kSettingsSection, kMarksKey).value_or(std::string()), direction,
                       length);
}

void WriteMarks(IniDocument& doc, TRulerDirection direction, const std::vector<int32_t>& marks) {
  doc.Write(kSettingsSection, kMarksKey, MarksToText(direction, marks));
}

Guides ReadGuides(const IniDocument& doc) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, kGuidesKey);
  return GuidesFromToken(text.value_or(std::string())).value_or(Guides::kNone);
}

void WriteGuides(IniDocument& doc, Guides guides) {
  doc.Write(kSettingsSection, kGuidesKey, GuidesToken(guides));
}

int32_t ReadOpacity(const IniDocument& doc) {
  return NearestOpacityLevel(ReadInteger(doc, kOpacityKey, kOpacityLevels[0]));
}

void WriteOpacity(IniDocument& doc, int32_t percent) {
  doc.Write(kSettingsSection, kOpacityKey, std::to_string(percent));
}

bool ReadPointerMarker(const IniDocument& doc) {
  return ReadInteger(doc, kPointerMarkerKey, 0) == 1;
}

void WritePointerMarker(IniDocument& doc, bool shown) {
  doc.Write(kSettingsSection, kPointerMarkerKey, shown ? "1" : "0");
}

bool ReadLoupe(const IniDocument& doc) {
  return ReadInteger(doc, kLoupeKey, 0) == 1;
}

void WriteLoupe(IniDocument& doc, bool shown) {
  doc.Write(kSettingsSection, kLoupeKey, shown ? "1" : "0");
}

int32_t ReadLoupeZoom(const IniDocument& doc) {
  return LoupeZoomOrDefault(ReadInteger(doc, kLoupeZoomKey, kDefaultLoupeZoom));
}

void WriteLoupeZoom(IniDocument& doc, int32_t zoom) {
  doc.Write(kSettingsSection, kLoupeZoomKey, std::to_string(zoom));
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

}  // namespace core
