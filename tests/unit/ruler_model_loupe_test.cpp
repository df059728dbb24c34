// The loupe through the ruler's model: Z, the menu item, the zoom keys and the wheel, following
// the pointer, hiding with the ruler, the colour it copies and its settings keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loupe/loupe.h"
#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::Point;
using core::Rect;
using testing_support::FakeRulerWindow;
using testing_support::File;
using testing_support::Ini;
using testing_support::Lines;
using testing_support::MenuItem;
using testing_support::SavedLines;
using testing_support::ScreenPixel;
using testing_support::StartAt100;

const int32_t kLoupeItem = MenuItem(core::Command::kToggleLoupe);

std::vector<std::string> LoupeLines(FakeRulerWindow& w) {
  return SavedLines(w, "Loupe");
}

TEST(RulerModelLoupe, OffUntilAskedForAndThenOnlyWhatTheUserTouchedIsSaved) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().LoupePointerMoved({10, 10});
  w.model().WheelTurned(1);
  for (const char ch : {'+', '-', '\x03'}) w.model().CharacterTyped(ch);
  EXPECT_FALSE(w.tracking);
  EXPECT_EQ(w.loupeShows, 0);
  EXPECT_TRUE(w.captures.empty());
  EXPECT_TRUE(w.clipboard.empty());
  EXPECT_FALSE(w.model().Menu().Item(kLoupeItem).checked);
  EXPECT_EQ(w.model().Menu().Item(kLoupeItem).caption, "Loupe");
  EXPECT_EQ(w.model().Loupe().Zoom(), 4);
  EXPECT_TRUE(LoupeLines(w).empty());
}

TEST(RulerModelLoupe, ZOrTheMenuItemShowsItBesideThePointerAndTakesItAway) {
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu" : "Z");
    FakeRulerWindow w;
    StartAt100(w);
    const auto toggle = [&] {
      if (byMenu) {
        w.model().MenuItemChosen(kLoupeItem);
      } else {
        w.model().CharacterTyped('z');
      }
    };
    toggle();
    EXPECT_TRUE(w.tracking);
    EXPECT_TRUE(w.model().Menu().Item(kLoupeItem).checked);
    ASSERT_TRUE(w.loupe);
    const Point p = w.pointer;  // 300, 200: 200 pixels along the ruler from its zero at 100
    // The pointer is on the ruler: the loupe keeps off it.
    EXPECT_EQ(w.loupe->bounds,
              core::LoupePlace(p, 4, w.monitors[0], 32, core::RulerArea{w.Bounds(), true}));
    EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kLoupeRefresh)], core::kLoupeRefreshMs);
    EXPECT_EQ(w.captures, std::vector<Rect>{core::LoupeSource(p, 4)});
    EXPECT_EQ(w.loupe->picture.At(80, 80), ScreenPixel(p.x, p.y));
    EXPECT_EQ(w.loupe->picture.At(4, 4), ScreenPixel(p.x - 19, p.y - 19));
    EXPECT_EQ(w.loupe->strip.place, "300, 200   200 px");
    EXPECT_EQ(w.loupe->strip.color, core::ColorText(ScreenPixel(p.x, p.y)));
    EXPECT_EQ(w.loupe->strip.swatch, ScreenPixel(p.x, p.y));

    toggle();
    EXPECT_FALSE(w.tracking);
    EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kLoupeRefresh)], 0);
    EXPECT_FALSE(w.loupe);
    EXPECT_FALSE(w.model().Menu().Item(kLoupeItem).checked);
    EXPECT_EQ(LoupeLines(w), std::vector<std::string>{"Loupe=0"});
  }
}

TEST(RulerModelLoupe, FollowsThePointerButAMoveWithinThePixelShowsNothingNew) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('Z');
  w.model().LoupePointerMoved({300, 200});  // where it already is
  EXPECT_EQ(w.loupeShows, 1);
  EXPECT_EQ(w.captures.size(), 1u);
  w.model().LoupePointerMoved({1500, 900});
  EXPECT_EQ(w.loupeShows, 2);
  EXPECT_EQ(w.loupe->picture.At(80, 80), ScreenPixel(1500, 900));
  EXPECT_EQ(w.loupe->bounds, core::LoupePlace({1500, 900}, 4, w.monitors[0], 32));
  EXPECT_EQ(w.loupe->strip.place, "1500, 900   1400 px");
}

TEST(RulerModelLoupe, ZoomStepsByKeysAndWheelStopAtEitherEndAndAreSaved) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  struct Step {
    const char* what;
    void (*act)(core::RulerModel&);
    int32_t zoom;
  };
  const Step steps[] = {
      {"+", [](core::RulerModel& m) { m.CharacterTyped('+'); }, 8},
      {"= (+ without Shift)", [](core::RulerModel& m) { m.CharacterTyped('='); }, 16},
      {"+ at the top", [](core::RulerModel& m) { m.CharacterTyped('+'); }, 16},
      {"-", [](core::RulerModel& m) { m.CharacterTyped('-'); }, 8},
      {"wheel towards the user", [](core::RulerModel& m) { m.WheelTurned(-1); }, 4},
      {"wheel, two notches back", [](core::RulerModel& m) { m.WheelTurned(-2); }, 2},
      {"- at the bottom", [](core::RulerModel& m) { m.CharacterTyped('-'); }, 2},
      {"wheel away", [](core::RulerModel& m) { m.WheelTurned(1); }, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(w.model());
    EXPECT_EQ(w.model().Loupe().Zoom(), s.zoom);
    EXPECT_EQ(w.loupe->picture.width, core::kLoupeSize);
    EXPECT_EQ(w.captures.back(), core::LoupeSource(w.pointer, s.zoom));
  }
  EXPECT_EQ(LoupeLines(w), (std::vector<std::string>{"Loupe=1", "LoupeZoom=4"}));
}

TEST(RulerModelLoupe, HidesWithTheRulerAndComesBackWithIt) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  w.model().KeyDown(core::Key::kEscape, {});
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(w.tracking);
  EXPECT_FALSE(w.loupe);
  w.model().LoupePointerMoved({400, 400});
  w.model().CharacterTyped('\x03');
  EXPECT_TRUE(w.clipboard.empty()) << "nothing shows, nothing to copy";
  w.pointer = {640, 480};
  w.model().ShowFromTray();
  EXPECT_TRUE(w.tracking);
  ASSERT_TRUE(w.loupe);
  EXPECT_EQ(w.loupe->picture.At(80, 80), ScreenPixel(640, 480));
  EXPECT_TRUE(w.model().Loupe().On());
}

// Ctrl+C copies what is under the pointer at that moment, however the screen changed since the
// loupe last looked, and says so in the strip for a while.
TEST(RulerModelLoupe, CtrlCCopiesTheColourOfThePixelUnderThePointerNow) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  w.pointer = {0x1A, 0x2B};
  w.model().LoupePointerMoved(w.pointer);
  w.model().CharacterTyped('\x03');
  EXPECT_EQ(w.clipboard, "#1A2B5A");
  EXPECT_EQ(w.loupe->strip.color, "Copied #1A2B5A");
  w.screenChange = 0xFFFFFF;  // the screen changes under the resting pointer
  w.model().CharacterTyped('\x03');
  EXPECT_EQ(w.clipboard, "#E5D4A5");
  EXPECT_EQ(w.loupe->strip.color, "Copied #E5D4A5");
  for (int32_t i = 0; i < core::kLoupeNoteRefreshes; ++i) {
    w.model().TimerElapsed(core::TimerId::kLoupeRefresh);
  }
  EXPECT_EQ(w.loupe->strip.color, "#E5D4A5");
}

TEST(RulerModelLoupe, WhatTheScreenCannotShowIsDarkGrey) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  w.model().LoupePointerMoved({0, 0});
  ASSERT_TRUE(w.loupe);
  // Only the desktop's part is read; left of it and above it stands the grey.
  EXPECT_EQ(w.captures.back(), (Rect{0, 0, 20, 20}));
  EXPECT_EQ(w.loupe->picture.At(10, 10), core::kLoupeNothing);
  EXPECT_EQ(w.loupe->picture.At(82, 82), ScreenPixel(0, 0));
  EXPECT_EQ(w.loupe->strip.place, "0, 0   -100 px");

  w.captureSucceeds = false;
  w.model().LoupePointerMoved({50, 50});
  ASSERT_TRUE(w.loupe);
  EXPECT_EQ(w.loupe->picture.At(82, 82), core::kLoupeNothing);
  EXPECT_EQ(w.loupe->strip.color, core::ColorText(core::kLoupeNothing));
}

TEST(RulerModelLoupe, ThePlaceAlongTheRulerFollowsItsOrientationAndUnit) {
  struct Case {
    std::vector<std::string> lines;
    Point pointer;
    const char* place;
  };
  const Case cases[] = {
      {{}, {100, 700}, "100, 700   0 px"},
      {{}, {50, 700}, "50, 700   -50 px"},
      {{"Direction=1"}, {700, 260}, "700, 260   60 px"},
      {{"Unit=cm"}, {478, 0}, "478, 0   10.0 cm"},  // 96 pixels per inch: 378 is 10 cm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    FakeRulerWindow w;
    w.pointer = c.pointer;
    StartAt100(w, c.lines);
    w.model().CharacterTyped('z');
    ASSERT_TRUE(w.loupe);
    EXPECT_EQ(w.loupe->strip.place, c.place);
  }
}

TEST(RulerModelLoupe, SettingsTurnItOnAtStartAndBadValuesFallBack) {
  struct Case {
    std::vector<std::string> lines;
    bool on;
    int32_t zoom;
  };
  const Case cases[] = {
      {{"Loupe=1", "LoupeZoom=16"}, true, 16},   {{"Loupe=1", "LoupeZoom=2"}, true, 2},
      {{"Loupe=0", "LoupeZoom=8"}, false, 8},    {{"Loupe=2", "LoupeZoom=3"}, false, 4},
      {{"Loupe=yes", "LoupeZoom=-8"}, false, 4}, {{"Loupe=1", "LoupeZoom=99999999999"}, true, 4},
      {{"Loupe=1", "LoupeZoom="}, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + " " + c.lines[1]);
    FakeRulerWindow w;
    StartAt100(w, c.lines);
    EXPECT_EQ(w.model().Loupe().On(), c.on);
    EXPECT_EQ(w.model().Loupe().Zoom(), c.zoom);
    EXPECT_EQ(w.tracking, c.on);
    EXPECT_EQ(w.loupe.has_value(), c.on);
    EXPECT_EQ(w.model().Menu().Item(kLoupeItem).checked, c.on);
    // Untouched, the file keeps what it had, bad values too.
    EXPECT_EQ(LoupeLines(w), c.lines);
  }
}

// A loupe that cannot hear the pointer would show a stale picture: it says why and is off, by Z
// or as the settings file turned it on. The file keeps a loupe the file turned on, to be tried
// again at the next start; one the user turned on is saved as it is, off.
TEST(RulerModelLoupe, ThatCannotFollowThePointerSaysWhyAndStaysOff) {
  for (const bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "on in the settings file" : "Z");
    FakeRulerWindow w;
    w.trackSucceeds = false;
    StartAt100(w, atStart ? std::vector<std::string>{"Loupe=1"} : std::vector<std::string>{});
    if (!atStart) w.model().CharacterTyped('z');
    EXPECT_EQ(w.errors, std::vector<std::string>{"The loupe cannot follow the pointer."});
    EXPECT_FALSE(w.model().Loupe().On());
    EXPECT_FALSE(w.model().Menu().Item(kLoupeItem).checked);
    EXPECT_FALSE(w.loupe);
    EXPECT_EQ(LoupeLines(w), std::vector<std::string>{atStart ? "Loupe=1" : "Loupe=0"});
  }
}

// While it shows, the loupe looks again ten times a second: a pointer that a program moved and a
// screen that changed are shown, and a look that finds both as they were shows nothing new.
TEST(RulerModelLoupe, StaysLiveWhileItShowsAndRestsWhenNothingChanges) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  const auto tick = [&] { w.model().TimerElapsed(core::TimerId::kLoupeRefresh); };
  const int shows = w.loupeShows;
  tick();
  tick();
  EXPECT_EQ(w.loupeShows, shows) << "nothing changed";
  w.pointer = {700, 500};  // warped: no move is heard
  tick();
  EXPECT_EQ(w.loupeShows, shows + 1);
  EXPECT_EQ(w.loupe->picture.At(80, 80), ScreenPixel(700, 500));
  w.screenChange = 0x00FF00;
  tick();
  EXPECT_EQ(w.loupeShows, shows + 2);
  EXPECT_EQ(w.loupe->picture.At(80, 80), ScreenPixel(700, 500) ^ 0x00FF00);
  EXPECT_EQ(w.loupe->strip.color, core::ColorText(ScreenPixel(700, 500) ^ 0x00FF00));

  // A second of looks that find nothing new slows the clock; the next change speeds it again.
  const auto interval = [&] { return w.timers[static_cast<size_t>(core::TimerId::kLoupeRefresh)]; };
  for (int32_t i = 1; i < core::kLoupeLooksBeforeRest; ++i) tick();
  EXPECT_EQ(interval(), core::kLoupeRefreshMs);
  tick();
  EXPECT_EQ(interval(), core::kLoupeRestRefreshMs);
  w.screenChange = 0x0000FF;
  tick();
  EXPECT_EQ(w.loupeShows, shows + 3);
  EXPECT_EQ(interval(), core::kLoupeRefreshMs);
}

// The ruler moving under a resting pointer moves the pointer's place along it: the loupe's strip
// says the new place.
TEST(RulerModelLoupe, TheStripFollowsTheRulerMovingUnderThePointer) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  EXPECT_EQ(w.loupe->strip.place, "300, 200   200 px");
  w.model().KeyDown(core::Key::kRight, {.ctrl = true});
  EXPECT_EQ(w.loupe->strip.place, "300, 200   190 px");
}

// The ruler's open menu is never covered: the loupe stands aside while it is open.
TEST(RulerModelLoupe, HidesWhileTheMenuIsOpen) {
  FakeRulerWindow w;
  StartAt100(w);
  w.model().CharacterTyped('z');
  w.model().MenuOpened(true);
  EXPECT_FALSE(w.loupe);
  EXPECT_FALSE(w.tracking);
  EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kLoupeRefresh)], 0);
  w.model().MenuOpened(false);
  EXPECT_TRUE(w.loupe);
  EXPECT_TRUE(w.tracking);
}

}  // namespace
