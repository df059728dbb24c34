// The global shortcuts: the keys the settings file names, what the menu shows beside
// "Measure...", keys another program holds, and what a press (or another start) asks of the
// ruler.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "core/shortcuts/global_shortcut.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::GlobalShortcut;
using core::OutsideRequest;
using core::Shortcut;
using testing_support::FakeRulerWindow;
using testing_support::MenuItem;
using testing_support::SavedLines;
using testing_support::StartAt100;

TEST(GlobalShortcut, TheSettingsTextNamesModifiersAndOneKeyOrNone) {
  struct Case {
    const char* text;
    std::optional<Shortcut> keys;
    const char* shown;  // as menus show it
  };
  const Case cases[] = {
      {"Ctrl+Alt+Shift+M", Shortcut{.ctrl = true, .alt = true, .shift = true, .key = 'M'},
       "Ctrl+Alt+Shift+M"},
      {" shift + control + alt + m ",
       Shortcut{.ctrl = true, .alt = true, .shift = true, .key = 'M'}, "Ctrl+Alt+Shift+M"},
      {"Super+7", Shortcut{.win = true, .key = '7'}, "Win+7"},
      {"meta+ctrl+F12", Shortcut{.win = true, .ctrl = true, .function = 12}, "Win+Ctrl+F12"},
      {"F8", Shortcut{.function = 8}, "F8"},
      {"Shift+F24", Shortcut{.shift = true, .function = 24}, "Shift+F24"},
      {"None", Shortcut{}, ""},
      {"", Shortcut{}, ""},
      // A letter alone or with Shift only would take it from what the user types.
      {"M", std::nullopt, ""},
      {"Shift+M", std::nullopt, ""},
      {"Ctrl+Ctrl+M", std::nullopt, ""},
      {"Ctrl+Alt", std::nullopt, ""},
      {"Ctrl+", std::nullopt, ""},
      {"Hyper+M", std::nullopt, ""},
      {"Ctrl+F0", std::nullopt, ""},
      {"Ctrl+F25", std::nullopt, ""},
      {"Ctrl+F07", std::nullopt, ""},
      {"Ctrl+Space", std::nullopt, ""},
      {"Ctrl+é", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Shortcut> keys = core::ParseShortcut(c.text);
    EXPECT_EQ(keys, c.keys);
    if (keys) {
      EXPECT_EQ(core::ShortcutText(*keys), c.shown);
    }
  }
}

std::string MeasureKeyText(FakeRulerWindow& w) {
  return w.model().Menu().Item(MenuItem(core::Command::kMeasure)).keyText;
}

TEST(GlobalShortcut, HeldKeysShowBesideMeasureAndKeysNoneOrTakenShowNothing) {
  struct Case {
    std::vector<std::string> lines;
    Shortcut taken;  // held by another program
    const char* shown;
    Shortcut measure;  // what the ruler holds
    Shortcut showHide;
  };
  const Shortcut defaultShowHide = core::kDefaultShowHideShortcut;
  const Case cases[] = {
      {{}, {.key = '?'}, "Ctrl+Alt+Shift+M", core::kDefaultMeasureShortcut, defaultShowHide},
      {{"MeasureShortcut=Win+F9"},
       {.key = '?'},
       "Win+F9",
       {.win = true, .function = 9},
       defaultShowHide},
      // Not understood: the default, without a word.
      {{"MeasureShortcut=Q", "ShowHideShortcut=Ctrl+"},
       {.key = '?'},
       "Ctrl+Alt+Shift+M",
       core::kDefaultMeasureShortcut,
       defaultShowHide},
      {{"MeasureShortcut=none", "ShowHideShortcut=None"}, {.key = '?'}, "", {}, {}},
      // Another program holds the keys: left to it.
      {{}, core::kDefaultMeasureShortcut, "", {}, defaultShowHide},
      // The same keys for both: the measure tool has them.
      {{"ShowHideShortcut=Ctrl+Alt+Shift+M"},
       {.key = '?'},
       "Ctrl+Alt+Shift+M",
       core::kDefaultMeasureShortcut,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "no keys" : c.lines.front());
    FakeRulerWindow w;
    w.takenShortcut = c.taken;
    StartAt100(w, c.lines);
    EXPECT_EQ(MeasureKeyText(w), c.shown);
    EXPECT_EQ(w.held[0], c.measure);
    EXPECT_EQ(w.held[1], c.showHide);
    EXPECT_TRUE(w.errors.empty());
    // Never written: the file keeps what the user wrote, and gains nothing.
    std::vector<std::string> saved = SavedLines(w, "MeasureShortcut");
    for (const std::string& l : SavedLines(w, "ShowHideShortcut")) saved.push_back(l);
    EXPECT_EQ(saved, c.lines);
  }
}

TEST(GlobalShortcut, RequestsOpenAndCloseTheToolShowOrHideTheRulerAndTurnTheLoupe) {
  FakeRulerWindow w;
  StartAt100(w);
  w.tool.picture = {1920, 1080, std::vector<core::Rgb>(1920 * 1080, 0xFFFFFF)};

  w.model().Requested(OutsideRequest::kMeasure);
  EXPECT_TRUE(w.model().MeasureTool().IsOpen());
  EXPECT_FALSE(w.visible);
  // While the tool is open the ruler stays out of its way.
  w.model().Requested(OutsideRequest::kToggleShown);
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(w.trayIconShown);
  w.model().Requested(OutsideRequest::kMeasure);
  EXPECT_FALSE(w.model().MeasureTool().IsOpen());
  EXPECT_TRUE(w.visible);

  w.model().Requested(OutsideRequest::kToggleShown);
  EXPECT_FALSE(w.visible);
  EXPECT_TRUE(w.trayIconShown);
  w.model().Requested(OutsideRequest::kToggleShown);
  EXPECT_TRUE(w.visible);
  EXPECT_FALSE(w.trayIconShown);

  w.model().Requested(OutsideRequest::kToggleLoupe);
  EXPECT_TRUE(w.model().Loupe().On());
  w.model().Requested(OutsideRequest::kToggleLoupe);
  EXPECT_FALSE(w.model().Loupe().On());
  EXPECT_TRUE(w.errors.empty());
}

// A request that names a mode opens the tool in it, or switches the open tool to it without
// closing it (plain kMeasure still closes it); the mode chosen so is kept in the settings file.
TEST(GlobalShortcut, ARequestWithAModeOpensTheToolInItOrSwitchesTheOpenTool) {
  using core::MeasureMode;
  FakeRulerWindow w;
  StartAt100(w);
  w.tool.picture = {1920, 1080, std::vector<core::Rgb>(1920 * 1080, 0xFFFFFF)};

  w.model().Requested(OutsideRequest::kMeasureLine);
  ASSERT_TRUE(w.model().MeasureTool().IsOpen());
  EXPECT_EQ(w.model().MeasureTool().Mode(), MeasureMode::kLine);
  EXPECT_FALSE(w.visible);
  for (const OutsideRequest request :
       {OutsideRequest::kMeasureAngle, OutsideRequest::kMeasureBounds,
        OutsideRequest::kMeasureAngle}) {
    w.model().Requested(request);
    EXPECT_TRUE(w.model().MeasureTool().IsOpen()) << core::RequestWord(request);
  }
  EXPECT_EQ(w.model().MeasureTool().Mode(), MeasureMode::kAngle);
  // One picture taken, none closed: the tool switched where it was.
  EXPECT_EQ(w.tool.shownOn.size(), 1u);
  EXPECT_EQ(w.tool.closed, 0);
  EXPECT_FALSE(w.visible);

  w.model().Requested(OutsideRequest::kMeasure);
  EXPECT_FALSE(w.model().MeasureTool().IsOpen());
  EXPECT_TRUE(w.visible);
  // Plain kMeasure opens it again in the mode last chosen.
  w.model().Requested(OutsideRequest::kMeasure);
  EXPECT_EQ(w.model().MeasureTool().Mode(), MeasureMode::kAngle);
  w.model().Requested(OutsideRequest::kMeasure);
  EXPECT_TRUE(w.errors.empty());
  EXPECT_EQ(SavedLines(w, "MeasureMode"), std::vector<std::string>{"MeasureMode=angle"});
}

// Where no picture can be had, a request with a mode says why as plain kMeasure does, and the
// ruler comes back; the mode asked for is the one the tool opens in next.
TEST(GlobalShortcut, ARequestWithAModeWithoutAPictureSaysWhy) {
  FakeRulerWindow w;
  StartAt100(w);
  w.tool.picture = {};
  w.tool.refusal = "No screen picture on this desktop";
  w.model().Requested(OutsideRequest::kMeasureBounds);
  EXPECT_FALSE(w.model().MeasureTool().IsOpen());
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.errors, std::vector<std::string>{"No screen picture on this desktop."});
  EXPECT_EQ(w.model().MeasureTool().Mode(), core::MeasureMode::kBounds);
}

}  // namespace
