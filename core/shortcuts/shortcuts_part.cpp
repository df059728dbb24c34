/*
 * Reads the two shortcuts from the settings and asks the window to hold them. Hold works with the
 * keys as last read, so ReadSettings must run first for the file's choice to count; until then the
 * defaults stand.
 */
#include "core/shortcuts/shortcuts_part.h"

#include "core/settings/settings.h"

namespace core {
namespace {

Shortcut ReadShortcut(const IniDocument& doc, std::string_view key, const Shortcut& fallback) {
  const std::optional<std::string> text = doc.Read(kSettingsSection, key);
  if (!text) return fallback;
  // "None" parses to an empty Shortcut rather than nullopt, so it turns the shortcut off instead
  // of bringing back the default.
  return ParseShortcut(*text).value_or(fallback);
}

}  // namespace

void ShortcutsPart::ReadSettings(const IniDocument& doc) {
  keys_[Index(GlobalShortcut::kMeasure)] =
      ReadShortcut(doc, kMeasureShortcutKey, kDefaultMeasureShortcut);
  keys_[Index(GlobalShortcut::kShowHide)] =
      ReadShortcut(doc, kShowHideShortcutKey, kDefaultShowHideShortcut);
}

void ShortcutsPart::Hold(ShortcutWindow& window) {
  for (const GlobalShortcut which : kAllGlobalShortcuts) {
    const Shortcut& keys = Keys(which);
    // The same keys chosen for both: the first holds them.
    const bool taken = which == GlobalShortcut::kShowHide &&
                       keys == Keys(GlobalShortcut::kMeasure) && Held(GlobalShortcut::kMeasure);
    // kMeasure comes first in the loop, so its entry is already up to date when kShowHide checks
    // it.
    held_[Index(which)] = !keys.None() && !taken && window.HoldShortcut(which, keys);
  }
}

}  // namespace core
