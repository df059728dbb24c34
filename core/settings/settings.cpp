/*
 * Converts the ruler's settings between the `Settings` struct and decimal text under one section
 * of an `IniDocument`. Reading falls back key by key, so a missing entry leaves the others as
 * stored. Writing changes only the document in memory; putting it on disk is left to the caller.
 */
#include "core/settings/settings.h"

#include <optional>
#include <string>

#include "core/text/int_convert.h"

namespace core {
namespace {

int32_t ReadInteger(const IniDocument& doc, std::string_view key, int32_t def) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, key);
  // A missing key takes the same path as one with an empty value.
  return StrToIntDef(text.value_or(std::string()), def);
}

// Widened so that extreme sizes cannot overflow before the halving.
int32_t Centred(int32_t start, int32_t available, int32_t size) {
  // An area of 1920 from 0 and a size of 600 give 660; an area of 500 gives -50, overhanging both
  // sides equally.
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

// In a document without the section, the first call creates it and each later key lands below the
// previous one.
void WriteSettings(IniDocument& doc, const Settings& s) {
  doc.Write(kSettingsSection, kStyleKey, std::to_string(s.styleIndex));
  doc.Write(kSettingsSection, kLeftKey, std::to_string(s.left));
  doc.Write(kSettingsSection, kTopKey, std::to_string(s.top));
  doc.Write(kSettingsSection, kWidthKey, std::to_string(s.rulerWidth));
  doc.Write(kSettingsSection, kHeightKey, std::to_string(s.rulerHeight));
  // Stored as 0 to 255, so a -1 read from the file is written back as 255.
  doc.Write(kSettingsSection, kDirectionKey, std::to_string(static_cast<unsigned>(s.direction)));
}

int32_t ReadSettingsInteger(const IniDocument& doc, std::string_view key, int32_t def) {
  return ReadInteger(doc, key, def);
}

}  // namespace core
