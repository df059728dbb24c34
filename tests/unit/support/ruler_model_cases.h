#pragma once
// What the ruler model's tests share: the menu's positions, settings files, and what a user sees
// of a command.

#include <sstream>
#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace testing_support {

using core::FileBytes;
using core::Rect;

// Menu positions, by their commands.
using core::Command;
inline const int32_t kPixels = MenuItem(Command::kChooseUnit, 0),
                     kCentimeters = MenuItem(Command::kChooseUnit, 2),
                     kPercent = MenuItem(Command::kChooseUnit, 5),
                     kCalibrate = MenuItem(Command::kCalibrate),
                     kHorizontal = MenuItem(Command::kFlip, core::rdHorizontal),
                     kVertical = MenuItem(Command::kFlip, core::rdVertical),
                     kDefaultStyle = MenuItem(Command::kChooseStyle, 0),
                     kGrayStyle = MenuItem(Command::kChooseStyle, 2),
                     kLoupeItem = MenuItem(Command::kToggleLoupe),
                     kAboutItem = MenuItem(Command::kShowAbout),
                     kMinimizeItem = MenuItem(Command::kHideToTray),
                     kExitItem = MenuItem(Command::kExit);

inline const FileBytes kNoFile{FileBytes::Status::kMissing, ""};
inline const FileBytes kUnreadable{FileBytes::Status::kUnreadable, ""};

// A horizontal ruler 500 long at (100, 200), or a vertical one 305 long.
inline const FileBytes kHorizontalAt100 = File(Ini({"[Global]", "Left=100", "Top=200"}));
inline const FileBytes kVerticalAt100 =
    File(Ini({"[Global]", "Left=100", "Top=200", "Direction=1"}));

inline Rect At(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

inline std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.left << ", " << r.top << ") " << r.Width() << " x " << r.Height();
  return s.str();
}

// Everything a command can change that a user sees.
struct Seen {
  Rect bounds;
  core::TRulerDirection direction;
  int32_t styleIndex;
  std::vector<int32_t> checked;
  bool visible;
  bool trayIcon;
  std::vector<std::string> events;
  friend bool operator==(const Seen&, const Seen&) = default;
};

inline Seen SeenOf(FakeRulerWindow& w) {
  return {w.Bounds(),
          w.model().Direction(),
          w.model().StyleIndex(),
          TopLevelChecks(w.model()),
          w.visible,
          w.trayIconShown,
          w.events};
}

}  // namespace testing_support
