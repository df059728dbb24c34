#pragma once
// The ruler's remembered state in "options.ini": position, both lengths, orientation and style,
// all in section "Global". The ruler's parts keep keys of their own beside them
// (core/settings/settings_part.h).

#include <cstdint>
#include <string_view>

#include "core/settings/ini_document.h"

namespace core {

inline constexpr std::string_view kSettingsSection = "Global";
inline constexpr std::string_view kStyleKey = "Style";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kTopKey = "Top";
inline constexpr std::string_view kWidthKey = "Width";
inline constexpr std::string_view kHeightKey = "Height";
inline constexpr std::string_view kDirectionKey = "Direction";

inline constexpr int32_t kDefaultStyleIndex = 0;
inline constexpr int32_t kDefaultRulerWidth = 500;
inline constexpr int32_t kDefaultRulerHeight = 305;
inline constexpr uint8_t kDefaultDirection = 0;

struct Settings {
  int32_t styleIndex = kDefaultStyleIndex;
  int32_t left = 0;
  int32_t top = 0;
  int32_t rulerWidth = kDefaultRulerWidth;
  int32_t rulerHeight = kDefaultRulerHeight;
  // Only the low 8 bits of the stored number; any value other than 0 and 1 is kept as read.
  uint8_t direction = kDefaultDirection;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// What the position defaults are computed from, taken at the moment of the read: the primary
// monitor's work area and the window's size as created.
struct SettingsDefaultsInput {
  int32_t workAreaWidth = 0;
  int32_t workAreaHeight = 0;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  // The work area's top-left corner (a taskbar along the top or the left moves it).
  int32_t workAreaLeft = 0;
  int32_t workAreaTop = 0;
};

// Each key that is missing or not a valid integer gets its own default; no value is
// range-checked. "Left" and "Top" default to centring the window in the work area (the free
// space halved toward zero, measured from the work area's top-left corner).
Settings ReadSettings(const IniDocument& doc, const SettingsDefaultsInput& in);

// Writes the six keys in the order Style, Left, Top, Width, Height, Direction, as plain
// decimal; Direction as an unsigned byte 0..255.
void WriteSettings(IniDocument& doc, const Settings& s);

// A whole number in [Global]; `def` where it is missing or no number.
int32_t ReadSettingsInteger(const IniDocument& doc, std::string_view key, int32_t def);

}  // namespace core
