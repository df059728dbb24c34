/*
 * Maps modes to names, captions and keys through one table, and falls back to spacing when the
 * settings hold no known mode. Lookups, the error text and the typed digits read the same rows, so
 * a new mode needs a row here.
 */
#include "core/measure_tool/measure_mode.h"

#include "core/settings/settings.h"
#include "core/text/named_choice.h"

namespace core {
namespace {

// Row order is behaviour: digit '1' picks row 0, and the error text lists the rows as they stand.
constexpr NamedChoice<MeasureMode> kModeNames[] = {
    {MeasureMode::kSpacing, "spacing", "Spacing"},
    {MeasureMode::kBounds, "bounds", "Bounds"},
    {MeasureMode::kLine, "line", "Line"},
    {MeasureMode::kAngle, "angle", "Angle"},
};

}  // namespace

std::string_view MeasureModeName(MeasureMode mode) {
  return NamesIn(kModeNames, mode).token;
}

std::string_view MeasureModeCaption(MeasureMode mode) {
  return NamesIn(kModeNames, mode).caption;
}

std::optional<MeasureMode> MeasureModeFromName(std::string_view name) {
  return ValueOfToken(kModeNames, name);
}

std::string UnknownMeasureModeText(std::string_view name) {
  std::string text = "unknown measure mode \"" + std::string(name) + "\" (";
  for (size_t i = 0; i < std::size(kModeNames); ++i) {
    // With four rows, ", " goes before rows 1 and 2 and " or " before row 3.
    if (i > 0) text += i + 1 < std::size(kModeNames) ? ", " : " or ";
    text += kModeNames[i].token;
  }
  return text + ")";
}

MeasureMode NextMeasureMode(MeasureMode mode) {
  return NextInTable(kModeNames, mode);
}

std::optional<MeasureMode> MeasureModeForCharacter(MeasureMode current, char typed) {
  if (typed == '\t') return NextMeasureMode(current);
  // '3' gives 2, the line mode; '5' gives 4 and '0' gives -1, both refused below.
  const int index = typed - '1';
  if (index >= 0 && index < static_cast<int>(std::size(kModeNames))) {
    return kModeNames[index].value;
  }
  return std::nullopt;
}

MeasureMode ReadMeasureMode(const IniDocument& doc) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, kMeasureModeKey);
  return MeasureModeFromName(text.value_or(std::string())).value_or(MeasureMode::kSpacing);
}

void WriteMeasureMode(IniDocument& doc, MeasureMode mode) {
  doc.Write(kSettingsSection, kMeasureModeKey, MeasureModeName(mode));
}

}  // namespace core
