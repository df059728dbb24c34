/*
 * Drives a control surface with presses, releases and pointer moves, and checks which control's
 * handlers run. Handlers append a line to a shared event log, and the tests compare that log with
 * the expected order. Every test builds its own fixture, so no press or hover carries over between
 * them. A click needs both halves, a press and then a release.
 */
#include "core/ruler/control_surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Control;
using core::Point;
using core::TCursor;
using core::TMouseButton;

// Three controls as the ruler has them: a label that takes clicks and hover, a grip that takes
// presses and lies under a readout that overlaps it, and a plain label that reacts to nothing.
struct Surface {
  std::vector<std::string> events;
  std::vector<std::string> guarded;  // the handlers that ran inside the window's guard
  Control label, grip, readout, plain;
  // The lambdas here and below capture this, so a copied fixture would still write to the logs of
  // the one it was copied from. The surface is declared after the controls and is therefore
  // destroyed before them.
  core::ControlSurface surface{[this](const std::function<void()>& handler) {
    guarded.push_back("guard");
    handler();
  }};

  Surface() {
    label.SetBounds(0, 0, 50, 20);
    grip.SetBounds(90, 0, 10, 60);
    readout.SetBounds(80, 0, 15, 20);
    plain.SetBounds(0, 30, 50, 20);
    label.SetCursor(TCursor::crHandPoint);
    grip.SetCursor(TCursor::crSizeWE);
    plain.SetCursor(TCursor::crHandPoint);  // never shown: the label reacts to nothing
    label.OnClick = [this] { events.push_back("label click"); };
    label.OnMouseEnter = [this] { events.push_back("label enter"); };
    label.OnMouseLeave = [this] { events.push_back("label leave"); };
    grip.OnMouseDown = [this](TMouseButton b) {
      events.push_back(b == TMouseButton::mbLeft ? "grip left down" : "grip other down");
    };
    readout.OnClick = [this] { events.push_back("readout click"); };
    // The readout is added after the grip. They overlap at x 90 to 94, y 0 to 19, where the press
    // at (92, 10) must reach the readout.
    for (Control* c : {&label, &grip, &readout, &plain}) surface.Add(*c);
  }
};

TEST(ControlSurface, PressesAndClicksGoToTheTopmostControlThatTakesThem) {
  struct Case {
    const char* name;
    TMouseButton button;
    Point press, release;
    bool taken;
    std::vector<std::string> events;
  };
  using enum TMouseButton;
  const Case cases[] = {
      {"a click on the label", mbLeft, {10, 10}, {12, 11}, true, {"label click"}},
      {"released off the label: no click", mbLeft, {10, 10}, {60, 10}, true, {}},
      {"the right button clicks nothing", mbRight, {10, 10}, {10, 10}, true, {}},
      {"a press on the grip", mbLeft, {97, 40}, {97, 40}, true, {"grip left down"}},
      {"the middle button on the grip", mbMiddle, {97, 40}, {97, 40}, true, {"grip other down"}},
      {"where the readout lies over the grip, the readout",
       mbLeft,
       {92, 10},
       {92, 10},
       true,
       {"readout click"}},
      {"pressed on the readout, released on the grip below it",
       mbLeft,
       {92, 10},
       {97, 40},
       true,
       {}},
      {"a label that reacts to nothing lets the press through",
       mbLeft,
       {10, 40},
       {10, 40},
       false,
       {}},
      {"the face", mbLeft, {60, 50}, {60, 50}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s;
    EXPECT_EQ(s.surface.Press(c.button, c.press), c.taken);
    s.surface.Release(c.button, c.release);
    EXPECT_EQ(s.events, c.events);
    // Each handler in the fixture logs exactly one event, so equal counts mean that no handler ran
    // outside the guard.
    EXPECT_EQ(s.guarded.size(), c.events.size()) << "every handler runs inside the guard";
  }
}

TEST(ControlSurface, APressThatLostTheCaptureClicksNothing) {
  Surface s;
  s.surface.Press(TMouseButton::mbLeft, {10, 10});
  s.surface.CancelPress();
  // Without the cancel, this release on the pressed spot would be a click.
  s.surface.Release(TMouseButton::mbLeft, {10, 10});
  EXPECT_TRUE(s.events.empty());
}

TEST(ControlSurface, HoverAndThePointersShapeFollowTheControlsThatReact) {
  Surface s;
  // The path runs face, label, label, plain, label. The step from (10, 10) to (20, 10) stays on
  // the label and must not log a second enter; the last leave comes from PointerLeft.
  const Point path[] = {{60, 50}, {10, 10}, {20, 10}, {10, 40}, {10, 10}};
  std::vector<TCursor> cursors;
  for (const Point p : path) {
    s.surface.PointerAt(p);
    cursors.push_back(s.surface.CursorAt(p));
  }
  s.surface.PointerLeft();
  EXPECT_EQ(s.events,
            (std::vector<std::string>{"label enter", "label leave", "label enter", "label leave"}));
  using enum TCursor;
  EXPECT_EQ(cursors,
            (std::vector<TCursor>{crDefault, crHandPoint, crHandPoint, crDefault, crHandPoint}));
  // The grip has a press handler but no hover handlers, and that is enough for its cursor to show.
  EXPECT_EQ(s.surface.CursorAt({97, 40}), crSizeWE);
}

TEST(ControlSurface, ARemovedControlGetsNoMoreEvents) {
  Surface s;
  s.surface.PointerAt({10, 10});
  s.surface.Press(TMouseButton::mbLeft, {10, 10});
  // The label goes while it is both hovered and pressed, so neither the click nor the leave may
  // follow.
  s.surface.Remove(s.label);
  s.surface.Release(TMouseButton::mbLeft, {10, 10});
  s.surface.PointerLeft();
  EXPECT_EQ(s.events, std::vector<std::string>{"label enter"});
  EXPECT_FALSE(s.surface.Press(TMouseButton::mbLeft, {10, 10}));
}

}  // namespace
