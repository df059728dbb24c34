#pragma once
// The ruler's global shortcuts: which keys the settings file chooses, and whether the window
// system let the ruler hold them. A shortcut another program already holds is left to it,
// without a word: the ruler then only shows no shortcut beside "Measure...".

#include <array>
#include <string_view>

#include "core/settings/settings_part.h"
#include "core/shortcuts/global_shortcut.h"

namespace core {

// What the window system does for the shortcuts.
class ShortcutWindow {
 public:
  // Holds `keys` for `which` from now on, so that pressing them anywhere calls the model's
  // `Requested`; false where another program holds them or the window system has no such
  // shortcuts. Holding other keys for `which` lets go of the ones held before.
  virtual bool HoldShortcut(GlobalShortcut which, const Shortcut& keys) = 0;

 protected:
  ~ShortcutWindow() = default;
};

// "MeasureShortcut" and "ShowHideShortcut" in [Global] (core/shortcuts/global_shortcut.h names
// the form): missing or not understood, the default; "None", no shortcut. The ruler never writes
// them.
inline constexpr std::string_view kMeasureShortcutKey = "MeasureShortcut";
inline constexpr std::string_view kShowHideShortcutKey = "ShowHideShortcut";

class ShortcutsPart : public SettingsPart {
 public:
  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument&) const override {}

  // Asks the window to hold each chosen shortcut.
  void Hold(ShortcutWindow& window);
  // The keys chosen for `which` (none when none), and whether they are held.
  const Shortcut& Keys(GlobalShortcut which) const { return keys_[Index(which)]; }
  bool Held(GlobalShortcut which) const { return held_[Index(which)]; }

 private:
  static size_t Index(GlobalShortcut which) { return static_cast<size_t>(which); }

  std::array<Shortcut, 2> keys_{kDefaultMeasureShortcut, kDefaultShowHideShortcut};
  std::array<bool, 2> held_{};
};

}  // namespace core
