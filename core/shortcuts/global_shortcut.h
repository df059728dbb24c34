#pragma once
// The two shortcuts that reach the ruler from any program: one opens the measure tool, one shows
// or hides the ruler. Each is a key with modifiers, as the settings file names it
// ("Ctrl+Alt+Shift+M"), or none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Shortcut {
  bool win = false;  // the Windows logo key; Super (Meta) on Linux
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  // The key: a letter 'A' to 'Z' or a digit '0' to '9', or else a function key F1 to F24.
  char key = 0;
  int32_t function = 0;

  bool None() const { return key == 0 && function == 0; }
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

enum class GlobalShortcut : uint8_t { kMeasure, kShowHide };
inline constexpr GlobalShortcut kAllGlobalShortcuts[] = {GlobalShortcut::kMeasure,
                                                         GlobalShortcut::kShowHide};

// Keys that neither Windows nor the common desktops and programs take for themselves.
inline constexpr Shortcut kDefaultMeasureShortcut{
    .ctrl = true, .alt = true, .shift = true, .key = 'M'};
inline constexpr Shortcut kDefaultShowHideShortcut{
    .ctrl = true, .alt = true, .shift = true, .key = 'H'};

// "Ctrl+Alt+Shift+M", "Win+F9", "F8": modifiers (Win, Super or Meta; Ctrl or Control; Alt;
// Shift) joined by '+', then one key, in any case, with spaces around the parts; "None" or an
// empty text: no shortcut. Nullopt for anything else, and for a letter or digit with no Ctrl,
// Alt or Win, which would take a key from whatever the user types.
std::optional<Shortcut> ParseShortcut(std::string_view text);

// The shortcut as menus show it, modifiers in the order Win, Ctrl, Alt, Shift: "Ctrl+Alt+Shift+M".
// Empty for none.
std::string ShortcutText(const Shortcut& shortcut);

}  // namespace core
