#pragma once
// The ruler's remembered state in "options.ini": position, both lengths, orientation and style,
// all in section "Global".

#include <cstdint>
#include <string_view>

#include <optional>

#include "core/measure/units.h"
#include "core/overlay/overlay.h"
#include "core/settings/ini_document.h"

namespace core {

inline constexpr std::string_view kSettingsSection = "Global";
inline constexpr std::string_view kStyleKey = "Style";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kTopKey = "Top";
inline constexpr std::string_view kWidthKey = "Width";
inline constexpr std::string_view kHeightKey = "Height";
inline constexpr std::string_view kDirectionKey = "Direction";
inline constexpr std::string_view kUnitKey = "Unit";
inline constexpr std::string_view kMarksKey = "Marks";
inline constexpr std::string_view kGuidesKey = "Guides";
inline constexpr std::string_view kOpacityKey = "Opacity";
inline constexpr std::string_view kPointerMarkerKey = "PointerMarker";
inline constexpr std::string_view kLoupeKey = "Loupe";
inline constexpr std::string_view kLoupeZoomKey = "LoupeZoom";
// Device pixels per metre of each calibrated monitor, one key a monitor.
inline constexpr std::string_view kCalibrationSection = "Calibration";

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

}  // namespace core

namespace core {

// The unit in "Unit"; missing or unknown: Pixels.
Unit ReadUnit(const IniDocument& doc);
void WriteUnit(IniDocument& doc, Unit unit);

// What shows over the scale. Marks: those of a ruler of this orientation and length
// (MarksFromText); guides by name, none for a name no one knows; the opacity the nearest of its
// levels, 100 for no number; the pointer marker shown for 1 only.
std::vector<int32_t> ReadMarks(const IniDocument& doc, TRulerDirection direction, int32_t length);
void WriteMarks(IniDocument& doc, TRulerDirection direction, const std::vector<int32_t>& marks);
Guides ReadGuides(const IniDocument& doc);
void WriteGuides(IniDocument& doc, Guides guides);
int32_t ReadOpacity(const IniDocument& doc);
void WriteOpacity(IniDocument& doc, int32_t percent);
bool ReadPointerMarker(const IniDocument& doc);
void WritePointerMarker(IniDocument& doc, bool shown);

// The loupe: shown for 1 only; its zoom one of its steps, else the default.
bool ReadLoupe(const IniDocument& doc);
void WriteLoupe(IniDocument& doc, bool shown);
int32_t ReadLoupeZoom(const IniDocument& doc);
void WriteLoupeZoom(IniDocument& doc, int32_t zoom);

// The monitor's calibration, device pixels per metre, where the file holds a plausible one.
std::optional<int32_t> ReadCalibration(const IniDocument& doc, std::string_view monitorId);
void WriteCalibration(IniDocument& doc, std::string_view monitorId, int32_t pixelsPerMetre);

}  // namespace core
