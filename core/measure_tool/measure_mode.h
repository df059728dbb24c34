#pragma once
// The measure tool's modes: what a pointer and a drag measure. Spacing (beams from the pointer
// to the edges around it), bounds (a rectangle dragged, its sides snapped to edges), line (from
// where the drag starts to where it ends) and angle (a protractor of two arms).
//
// Each has a name, the same in the settings file and on the command line ("--measure=line"),
// and a key: 1 to 4 choose one, Tab the next (after the last the first).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/ini_document.h"

namespace core {

// In the order of their keys and of Tab.
enum class MeasureMode : uint8_t { kSpacing, kBounds, kLine, kAngle };
inline constexpr MeasureMode kAllMeasureModes[] = {MeasureMode::kSpacing, MeasureMode::kBounds,
                                                   MeasureMode::kLine, MeasureMode::kAngle};

// "spacing", "bounds", "line", "angle".
std::string_view MeasureModeName(MeasureMode mode);
// "Spacing", "Bounds", "Line", "Angle": as a menu or a note shows it.
std::string_view MeasureModeCaption(MeasureMode mode);
// The mode a name names, in any case of its letters; nothing for any other text, so that the
// command line can say what it did not know (UnknownMeasureModeText).
std::optional<MeasureMode> MeasureModeFromName(std::string_view name);
// What to say of a name that is no mode's:
// "unknown measure mode \"lines\" (spacing, bounds, line or angle)".
std::string UnknownMeasureModeText(std::string_view name);

MeasureMode NextMeasureMode(MeasureMode mode);
// The mode a character typed in the tool chooses: '1' to '4' that mode, a tab ('\t') the one
// after `current`; nothing for any other character.
std::optional<MeasureMode> MeasureModeForCharacter(MeasureMode current, char typed);

// "MeasureMode" in [Global]: the mode the tool opens in. Missing or no mode's name: spacing,
// without a word (an older or newer program's file is no error).
inline constexpr std::string_view kMeasureModeKey = "MeasureMode";
MeasureMode ReadMeasureMode(const IniDocument& doc);
void WriteMeasureMode(IniDocument& doc, MeasureMode mode);

}  // namespace core
