// The measure tool through the ruler's model: W and the menu item open it over the monitor that
// holds the pointer, with the ruler and the loupe out of its picture, and closing it brings them
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::MeasureToolEvent;
using core::Point;
using core::Rect;
using testing_support::FakeRulerWindow;
using testing_support::MenuItem;
using testing_support::StartAt100;

// A ruler beside a second monitor, the pointer on that one, a picture ready to be taken.
void TwoMonitors(FakeRulerWindow& w) {
  w.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  w.desktop = {0, 0, 3200, 1080};
  w.pointer = {2000, 300};
  w.tool.picture = {1280, 1024, std::vector<core::Rgb>(1280 * 1024, 0xFFFFFF)};
}

MeasureToolEvent Key(core::Key key) {
  return {.kind = MeasureToolEvent::Kind::kKeyDown, .key = key};
}

TEST(RulerModelMeasure, WOrTheMenuItemOpensItOnThePointersMonitorWithTheRulerAndLoupeAside) {
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu" : "W");
    FakeRulerWindow w;
    StartAt100(w);
    TwoMonitors(w);
    w.model().CharacterTyped('z');
    ASSERT_TRUE(w.loupe);
    w.events.clear();
    if (byMenu) {
      w.model().MenuItemChosen(MenuItem(core::Command::kMeasure));
    } else {
      w.model().CharacterTyped('W');
    }
    EXPECT_EQ(w.tool.shownOn, (std::vector<Rect>{{1920, 0, 3200, 1024}}));
    EXPECT_EQ(w.tool.factsAskedAt, (std::vector<Point>{{2000, 300}}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"hide", "stop tracking", "loupe hidden"}));
    EXPECT_FALSE(w.loupe);
    ASSERT_TRUE(w.model().MeasureTool().IsOpen());
    EXPECT_EQ(w.model().MeasureTool().Pointer(), (Point{80, 300}));

    // W again, in the tool, closes it; the ruler and the loupe come back.
    w.model().MeasureToolInput({.kind = MeasureToolEvent::Kind::kCharacter, .character = 'w'});
    EXPECT_FALSE(w.model().MeasureTool().IsOpen());
    EXPECT_EQ(w.tool.closed, 1);
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(w.loupe);
  }
}

TEST(RulerModelMeasure, ARulerInTheTrayStaysThereWhenTheToolCloses) {
  FakeRulerWindow w;
  StartAt100(w);
  TwoMonitors(w);
  w.model().KeyDown(core::Key::kEscape, {});  // to the tray
  ASSERT_FALSE(w.visible);
  w.model().Run(core::Command::kMeasure);
  ASSERT_TRUE(w.model().MeasureTool().IsOpen());
  w.model().MeasureToolInput(Key(core::Key::kEscape));
  EXPECT_FALSE(w.model().MeasureTool().IsOpen());
  EXPECT_FALSE(w.visible);
  EXPECT_TRUE(w.trayIconShown);
}

TEST(RulerModelMeasure, NoPictureSaysWhyAndTheRulerComesBack) {
  FakeRulerWindow w;
  StartAt100(w);
  TwoMonitors(w);
  w.tool.picture = {};
  w.tool.refusal = "No screen picture on this desktop";
  w.model().CharacterTyped('w');
  EXPECT_FALSE(w.model().MeasureTool().IsOpen());
  EXPECT_EQ(w.errors, (std::vector<std::string>{"No screen picture on this desktop."}));
  EXPECT_TRUE(w.visible);
  // Input for a tool that is not open changes nothing.
  w.model().MeasureToolInput(Key(core::Key::kEscape));
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.tool.closed, 0);
}

}  // namespace
