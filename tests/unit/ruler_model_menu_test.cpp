// The ruler's model from the menu, the labels, the notification icon and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/look/style.h"
#include "core/menu/keys.h"
#include "core/ruler/ruler_model.h"
#include "core/text/text_encoding.h"
#include "tests/unit/support/fake_ruler_window.h"
#include "tests/unit/support/ruler_model_cases.h"

namespace {

using namespace testing_support;  // NOLINT: the shared cases read as this file's own
using core::RulerLabel;

// --- Menu, labels, tray and mouse ----------------------------------------------------------

TEST(RulerModelMenu, EachEntryRunsItsCommand) {
  // A row chooses a single menu position on a freshly started ruler and lists what must follow:
  // the window events in order, the direction byte (0 horizontal, 1 vertical) and the top-level
  // positions left checked.
  struct Case {
    const char* name;
    int32_t position;
    std::vector<std::string> events;
    core::TRulerDirection direction;
    std::vector<int32_t> checked;
  };
  const Case cases[] = {
      {"Pixels does nothing and stays checked",
       kPixels,
       {},
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"Vertical flips and takes the check", kVertical, {}, 1, {kPixels, kVertical, kDefaultStyle}},
      {"the checked Horizontal still flips and leaves no orientation checked",
       kHorizontal,
       {},
       1,
       {kPixels, kDefaultStyle}},
      {"About", kAboutItem, {"about"}, 0, {kPixels, kHorizontal, kDefaultStyle}},
      {"Minimize To TrayBar",
       kMinimizeItem,
       {"tray on", "hide"},
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"Exit closes, saving first",
       kExitItem,
       {"close request"},
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    core::RulerModel& m = w.Create();
    w.events.clear();
    m.MenuItemChosen(c.position);
    EXPECT_EQ(w.events, c.events);
    EXPECT_EQ(m.Direction(), c.direction);
    EXPECT_EQ(TopLevelChecks(m), c.checked);
    // Exit is the one row that ends the ruler: its close request saves the settings with a single
    // file replacement. The other rows must neither close nor write, so both expectations hinge on
    // the position.
    EXPECT_EQ(w.closed, c.position == kExitItem);
    EXPECT_EQ(w.replacements, c.position == kExitItem ? 1 : 0);
  }
}

TEST(RulerModelAbout, EveryWayOpensItOnTheMonitorThatHoldsTheRuler) {
  struct Case {
    const char* name;
    void (*show)(core::RulerModel&);
  };
  const Case cases[] = {
      {"F1",
       [](core::RulerModel& m) {
         m.KeyDown(core::Key::kF1, {false, false});
       }},
      {"the Spanlet caption", [](core::RulerModel& m) { m.LabelClicked(RulerLabel::kAbout); }},
      {"the menu entry", [](core::RulerModel& m) { m.MenuItemChosen(kAboutItem); }},
  };
  // Centred on the whole monitor, whatever its taskbar takes: on one monitor, the middle of the
  // screen.
  const Rect second{1024, 0, 2048, 768};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    // The primary work area, the ruler's work area and the ruler's monitor are three different
    // rectangles here, so taking the wrong one shows up. The monitor starts at y 0 while its work
    // area starts at 30, and the About box has to get the monitor.
    w.screen.primaryWorkArea = {0, 30, 1024, 768};
    w.screen.rulerWorkArea = {1024, 30, 2048, 768};
    w.screen.rulerMonitor = second;
    core::RulerModel& m = w.Create();
    c.show(m);
    EXPECT_EQ(w.aboutAreas, std::vector<Rect>{second});
  }
}

// Choosing the checked Horizontal entry toggles its own check off and flips to vertical without
// checking Vertical. The key press then finds no orientation mark to move and must set one from
// the new direction, 0.
TEST(RulerModelMenu, AFlipKeyAfterTheMenuUncheckedBothOrientationsChecksHorizontal) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  m.MenuItemChosen(kHorizontal);  // vertical now, neither item checked
  m.CharacterTyped('f');
  EXPECT_EQ(m.Direction(), 0);
  EXPECT_EQ(TopLevelChecks(m), (std::vector<int32_t>{kPixels, kHorizontal, kDefaultStyle}));
}

// The model binds the controls' events itself; these go through them as the window does.
TEST(RulerModelLabels, EachLabelsClickAndHover) {
  struct Case {
    const char* name;
    // Returns a reference, and the lambdas below spell out that return type, because a deduced one
    // would drop the reference and the events would fire on a copy of the control.
    core::Control& (*label)(FakeRulerWindow&);
    RulerLabel id;
    std::vector<std::string> clickEvents;
    bool underlines;
  };
  const Case cases[] = {
      {"Spanlet opens About",
       [](FakeRulerWindow& w) -> core::Control& { return w.lblAbout; },
       RulerLabel::kAbout,
       {"about"},
       true},
      {"Exit closes",
       [](FakeRulerWindow& w) -> core::Control& { return w.lblExit; },
       RulerLabel::kExit,
       {"close request"},
       true},
      {"Minimize hides",
       [](FakeRulerWindow& w) -> core::Control& { return w.lblMinimize; },
       RulerLabel::kMinimize,
       {"tray on", "hide"},
       true},
      {"the readout hides and shows no hover",
       [](FakeRulerWindow& w) -> core::Control& { return w.lblMeasure; },
       RulerLabel::kReadout,
       {"tray on", "hide"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    core::RulerModel& m = w.Create();
    // Taken by value before the hover, so the font after the pointer leaves is compared with the
    // untouched state: colour and underline must both return to it. The readout stays without an
    // underline even while hovered.
    const core::LabelFont plain = m.FontOf(c.id);
    core::Control& label = c.label(w);
    label.OnMouseEnter();
    EXPECT_EQ(m.FontOf(c.id).underline, c.underlines);
    label.OnMouseLeave();
    EXPECT_EQ(m.FontOf(c.id), plain);
    w.events.clear();
    label.OnClick();
    EXPECT_EQ(w.events, c.clickEvents);
    EXPECT_TRUE(w.errors.empty());
  }
}

// Hover gives the label two things, a hover colour and an underline. The style change replaces the
// colour with the new style's plain one while the underline stays, and leaving then drops just the
// underline.
TEST(RulerModelLabels, HoverUnderlinesAndAStyleChangeKeepsTheUnderline) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  const auto& styles = m.Styles();
  // Reads the array again at each call, because the window's font entry changes as the steps go
  // on; the enum value serves as the index.
  const auto font = [&] { return w.labelFonts[static_cast<size_t>(RulerLabel::kExit)]; };
  m.LabelHovered(RulerLabel::kExit, true);
  EXPECT_EQ(font(), (core::LabelFont{styles[0].Colors.LabelHoverColor, true}));
  m.CharacterTyped('s');
  EXPECT_EQ(font(), (core::LabelFont{styles[1].Colors.LabelColor, true}));
  m.LabelHovered(RulerLabel::kExit, false);
  EXPECT_EQ(font(), (core::LabelFont{styles[1].Colors.LabelColor, false}));
  EXPECT_EQ(m.FontOf(RulerLabel::kExit), font());
}

// Adding the icon comes before hiding, so a failed add leaves the ruler on screen with one error
// and no events. On the way back showing comes before removal, so a failed removal costs an error
// message but the ruler is visible again.
TEST(RulerModelTray, HidesOnlyOnceTheIconIsThereAndComesBack) {
  struct Case {
    const char* name;
    bool addSucceeds, removeSucceeds;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    bool visibleWhileHidden;
  };
  const Case cases[] = {
      {"hide and come back", true, true, {"tray on", "hide", "show", "tray off"}, {}, false},
      {"the icon cannot be added: the ruler stays",
       false,
       true,
       {},
       {"Cannot create shell notification icon."},
       true},
      {"the icon cannot be removed: the ruler is back anyway",
       true,
       false,
       {"tray on", "hide", "show"},
       {"Cannot remove shell notification icon."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    core::RulerModel& m = w.Create();
    const Rect bounds = w.Bounds();
    w.trayAddSucceeds = c.addSucceeds;
    w.trayRemoveSucceeds = c.removeSucceeds;
    m.Run(core::Command::kHideToTray);
    EXPECT_EQ(w.visible, c.visibleWhileHidden);
    if (w.trayIconShown) m.ShowFromTray();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.events, c.events);
    EXPECT_EQ(w.errors, c.errors);
    EXPECT_EQ(w.Bounds(), bounds);
  }
}

TEST(RulerModelMouse, OnlyTheLeftButtonStartsTheSystemMoveOrResize) {
  struct Case {
    const char* name;
    // Pasted as text into the settings line, which lets a row ask for byte 2, a direction with no
    // name; its grip resizes at the bottom just as for vertical.
    const char* direction;
    bool grip;
    core::TMouseButton button;
    std::vector<std::string> events;
  };
  using core::TMouseButton;
  const Case cases[] = {
      {"left on the face", "0", false, TMouseButton::mbLeft, {"move loop"}},
      {"right on the face", "0", false, TMouseButton::mbRight, {}},
      {"middle on the face", "0", false, TMouseButton::mbMiddle, {}},
      {"left on a horizontal grip", "0", true, TMouseButton::mbLeft, {"resize right"}},
      {"left on a vertical grip", "1", true, TMouseButton::mbLeft, {"resize bottom"}},
      {"left on the grip of an unnamed direction",
       "2",
       true,
       TMouseButton::mbLeft,
       {"resize bottom"}},
      {"right on the grip", "0", true, TMouseButton::mbRight, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    w.file = File(Ini({"[Global]", std::string("Direction=") + c.direction}));
    core::RulerModel& m = w.Create();
    w.events.clear();
    // The grip press travels through the handler bound to the shape, so the binding is tested too;
    // a press on the face calls the model directly.
    if (c.grip) {
      w.ResizeShape.OnMouseDown(c.button);
    } else {
      m.FacePressed(c.button);
    }
    EXPECT_EQ(w.events, c.events);
  }
}

}  // namespace
