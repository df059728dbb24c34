// The ruler's model under the keys: moves, sizes, flips, styles and snaps.
#include <gtest/gtest.h>

#include <cstdlib>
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

// --- Keys ----------------------------------------------------------------------------------

// What a key did: the change of place and size, and what it showed.
struct Outcome {
  // Differences from the bounds before the key, so an outcome left at its defaults expects that
  // nothing moved.
  int32_t dleft = 0, dtop = 0, dwidth = 0, dheight = 0;
  std::string_view shown;  // "hide" or "about"
};
Outcome Move(int32_t dx, int32_t dy) {
  return {dx, dy, 0, 0, {}};
}
// Left and top stay, so a change of length shows at the ruler's right or bottom end.
Outcome Size(int32_t dw, int32_t dh) {
  return {0, 0, dw, dh, {}};
}
const Outcome kNothing{};
const Outcome kHide{0, 0, 0, 0, "hide"};
const Outcome kAbout{0, 0, 0, 0, "about"};

// Plain and Ctrl do the same in both orientations and have one column each. Shift sizes the ruler
// along its length only, so its columns are given once for a horizontal and once for a vertical
// ruler.
struct KeyDownRow {
  const char* name;
  core::Key key;
  Outcome plain, ctrl, shiftHorizontal, shiftCtrlHorizontal, shiftVertical, shiftCtrlVertical;
};

// Presses one key on a ruler started afresh, so no earlier key can blur the result, then compares
// the whole bounds and the whole list of events with the row.
void ExpectOutcome(bool vertical, core::Key key, bool shift, bool ctrl, const Outcome& expected) {
  FakeRulerWindow w;
  w.file = vertical ? kVerticalAt100 : kHorizontalAt100;
  w.Create();
  const Rect before = w.Bounds();
  // Drops what start-up logged, so that the full list can be compared below and an event nobody
  // asked for fails the test too.
  w.events.clear();
  w.model().KeyDown(key, {shift, ctrl});
  const Rect after = w.Bounds();
  EXPECT_EQ(after, At(before.left + expected.dleft, before.top + expected.dtop,
                      before.Width() + expected.dwidth, before.Height() + expected.dheight))
      << Describe(after);
  std::vector<std::string> events;
  // The order counts: the tray icon is there before the window goes.
  if (expected.shown == "hide") events = {"tray on", "hide"};
  if (expected.shown == "about") events = {"about"};
  EXPECT_EQ(w.events, events);
}

TEST(RulerModelKeys, EveryRowOfTheKeyDownTable) {
  using enum core::Key;
  // Ctrl makes a step ten pixels instead of one. Shift+Left takes a horizontal ruler from 500 to
  // 499 and leaves a vertical one alone; Shift+Up does the reverse. Esc and F1 act the same under
  // every modifier tried.
  const KeyDownRow rows[] = {
      {"Left", kLeft, Move(-1, 0), Move(-10, 0), Size(-1, 0), Size(-10, 0), kNothing, kNothing},
      {"Right", kRight, Move(1, 0), Move(10, 0), Size(1, 0), Size(10, 0), kNothing, kNothing},
      {"Up", kUp, Move(0, -1), Move(0, -10), kNothing, kNothing, Size(0, -1), Size(0, -10)},
      {"Down", kDown, Move(0, 1), Move(0, 10), kNothing, kNothing, Size(0, 1), Size(0, 10)},
      {"Esc", kEscape, kHide, kHide, kHide, kHide, kHide, kHide},
      {"F1", kF1, kAbout, kAbout, kAbout, kAbout, kAbout, kAbout},
      {"any other key, Space among them: it acts only as a character", kOther, kNothing, kNothing,
       kNothing, kNothing, kNothing, kNothing},
  };
  for (const KeyDownRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(vertical ? "vertical" : "horizontal");
      ExpectOutcome(vertical, row.key, false, false, row.plain);
      ExpectOutcome(vertical, row.key, false, true, row.ctrl);
    }
    ExpectOutcome(false, row.key, true, false, row.shiftHorizontal);
    ExpectOutcome(false, row.key, true, true, row.shiftCtrlHorizontal);
    ExpectOutcome(true, row.key, true, false, row.shiftVertical);
    ExpectOutcome(true, row.key, true, true, row.shiftCtrlVertical);
  }
}

TEST(RulerModelKeys, ShiftArrowsResizeNothingForAnUnnamedDirectionByte) {
  FakeRulerWindow w;
  // 2 is neither horizontal (0) nor vertical (1), so no side of the window counts as the length
  // and each of the four arrows must leave it alone.
  w.file = File(Ini({"[Global]", "Direction=2"}));
  w.Create();
  const Rect before = w.Bounds();
  for (core::Key key : {core::Key::kLeft, core::Key::kRight, core::Key::kUp, core::Key::kDown}) {
    w.model().KeyDown(key, {.shift = true});
  }
  EXPECT_EQ(w.Bounds(), before);
}

struct CharacterRow {
  const char* name;
  const char* characters;
  // Gets a copy of the state before the key and changes only the fields the character should
  // affect; the rest of the copy then checks that nothing else changed.
  std::function<void(FakeRulerWindow&, const Seen& before, Seen& expected)> effect;
};

TEST(RulerModelKeys, EveryRowOfTheCharacterTable) {
  // The corner stays where it was, while the size becomes the vertical thickness of 110 and the
  // remembered length of 305. The check mark moves to the vertical item.
  const auto flip = [](FakeRulerWindow&, const Seen& before, Seen& e) {
    e.direction = 1;
    e.bounds = At(before.bounds.left, before.bounds.top, 110, 305);
    e.checked = {kPixels, kVertical, kDefaultStyle};
  };
  // The style items' numbers follow one another from kDefaultStyle, so style 1 is the next item.
  const auto nextStyle = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.styleIndex = 1;
    e.checked = {kPixels, kHorizontal, kDefaultStyle + 1};
  };
  // A 1920 x 1040 work area; the ruler is 500 x 60 at (100, 200).
  const auto top = [](FakeRulerWindow&, const Seen&, Seen& e) { e.bounds = At(100, 0, 500, 60); };
  // The ruler's far edge meets the work area's: 1040 - 60 = 980, and for the right side 1920 - 500
  // = 1420.
  const auto bottom = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.bounds = At(100, 980, 500, 60);
  };
  const auto left = [](FakeRulerWindow&, const Seen&, Seen& e) { e.bounds = At(0, 200, 500, 60); };
  const auto right = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.bounds = At(1420, 200, 500, 60);
  };
  const auto nothing = [](FakeRulerWindow&, const Seen&, Seen&) {};
  // Each string is a set of single characters, each tried by itself. The loop ends at the null
  // byte, so character 0 cannot be listed.
  const CharacterRow rows[] = {
      {"flip", "fF ", flip},
      {"next style", "sS", nextStyle},
      {"to top", "tT", top},
      {"to bottom", "bB", bottom},
      {"to left", "lL", left},
      {"to right", "rR", right},
      // h and v name the orientation items but bind no key; Ctrl+F and Ctrl+S arrive as control
      // characters; Esc's character follows the key that already hid the ruler; bytes above 0x7F
      // are code-page letters that must not be lower-cased onto a command.
      {"every other character", "hHvVxq1\x06\x13\x1b\xc6\xd3\xe6", nothing},
  };
  for (const CharacterRow& row : rows) {
    for (const char* p = row.characters; *p; ++p) {
      // Goes through uint8_t so that a byte above 0x7F prints as a positive number, 0xC6 as 198,
      // even where char is signed.
      SCOPED_TRACE(std::string(row.name) + ": character " + std::to_string(uint8_t(*p)));
      // A new window for each character, or a second flip would undo the first and a second style
      // key would reach style 2.
      FakeRulerWindow w;
      w.file = kHorizontalAt100;
      w.Create();
      w.events.clear();
      const Seen before = SeenOf(w);
      Seen expected = before;
      row.effect(w, before, expected);
      w.model().CharacterTyped(*p);
      EXPECT_EQ(SeenOf(w), expected) << Describe(w.Bounds());
    }
  }
}

// --- Flip ----------------------------------------------------------------------------------

TEST(RulerModelFlip, RemembersTheLengthItLeavesAndTakesTheOneItEnters) {
  struct Case {
    const char* name;
    FileBytes file;
    int32_t liveLength;  // set by the grip before the flip
    Rect after;
    core::TRulerDirection direction;
    int32_t rulerWidth, rulerHeight;
  };
  // A flip keeps the corner, stores the live length of the side it leaves and takes the stored
  // length of the other. The first row stores 510 as the width and comes up 305 high; the second
  // stores 400 as the height and comes up 500 wide.
  const Case cases[] = {
      {"horizontal lengthened to 510", kHorizontalAt100, 510, At(100, 200, 110, 305), 1, 510, 305},
      {"vertical lengthened to 400", kVerticalAt100, 400, At(100, 200, 500, 60), 0, 500, 400},
      // Only a hand-edited file gives another byte: the first flip stores no length and turns
      // vertical, dropping the height reached since start-up.
      {"direction 255", File(Ini({"[Global]", "Left=100", "Top=200", "Direction=-1"})), 777,
       At(100, 200, 110, 305), 1, 500, 305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    w.file = c.file;
    core::RulerModel& m = w.Create();
    const Rect b = w.Bounds();
    // Changes the side that runs along the ruler. Direction 255 takes the second branch, so 777
    // becomes a height, which the flip is then expected to drop.
    if (m.Direction() == 0) {
      w.SetBounds(b.left, b.top, c.liveLength, b.Height());
    } else {
      w.SetBounds(b.left, b.top, b.Width(), c.liveLength);
    }
    // The marks and the paint count are taken after the resize, so what is compared below is the
    // work of the flip alone.
    const std::vector<int32_t> checks = TopLevelChecks(m);
    const int paints = w.paints;
    // Run carries out the bare command. The F key does more: it also moves the check mark to the
    // other orientation, as the character table expects.
    m.Run(core::Command::kFlip);
    EXPECT_EQ(w.Bounds(), c.after) << Describe(w.Bounds());
    EXPECT_EQ(m.Direction(), c.direction);
    EXPECT_EQ(m.RulerWidth(), c.rulerWidth);
    EXPECT_EQ(m.RulerHeight(), c.rulerHeight);
    EXPECT_EQ(w.lblMeasure.Caption(),
              std::to_string(c.direction == 0 ? c.after.Width() : c.after.Height()));
    EXPECT_EQ(w.paints, paints + 1) << "the whole new face is painted at once";
    EXPECT_EQ(TopLevelChecks(m), checks) << "the flip itself moves no check mark";
  }
}

TEST(RulerModelFlip, TwiceRestoresLengthLayoutAndCheckMarks) {
  FakeRulerWindow w;
  w.file = kHorizontalAt100;
  core::RulerModel& m = w.Create();
  m.KeyDown(core::Key::kRight, {true, true});  // 510 long
  const Rect bounds = w.Bounds();
  const Rect exit = w.lblExit.BoundsRect(), measure = w.lblMeasure.BoundsRect();
  const std::vector<int32_t> checks = TopLevelChecks(m);
  m.CharacterTyped('f');
  // The vertical ruler has its start-up height of 305, so the label stands at 305 - 8 - 18 = 279;
  // the 510 belongs to the width only.
  EXPECT_EQ(w.lblExit.BoundsRect(), At(8, 279, 23, 18));
  // Space flips just as F does, and 510 comes back because the first flip stored it.
  m.CharacterTyped(' ');
  EXPECT_EQ(w.Bounds(), bounds);
  EXPECT_EQ(w.lblExit.BoundsRect(), exit);
  EXPECT_EQ(w.lblMeasure.BoundsRect(), measure);
  EXPECT_EQ(w.lblMeasure.Caption(), "510");
  EXPECT_EQ(TopLevelChecks(m), checks);
}

// --- Styles --------------------------------------------------------------------------------

TEST(RulerModelStyles, TheStyleKeyStepsAndWrapsAndChecksTheItem) {
  struct Case {
    const char* style;
    int32_t next;
    bool repaints;  // a style outside the table showed the first style's colours, which stay
  };
  // The table holds four styles, 0 to 3, and the step from 3 wraps to 0. A number outside the
  // table also goes to 0 instead of up by one, so 7 does not become 8.
  const Case cases[] = {{"0", 1, true}, {"1", 2, true},  {"2", 3, true},
                        {"3", 0, true}, {"7", 0, false}, {"-1", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("style ") + c.style);
    FakeRulerWindow w;
    w.file = File(Ini({"[Global]", std::string("Style=") + c.style}));
    core::RulerModel& m = w.Create();
    // Forgets the areas asked for during start-up, so that an empty list below means the key
    // itself asked for no repaint.
    w.invalidated.clear();
    m.CharacterTyped('s');
    EXPECT_EQ(m.StyleIndex(), c.next);
    EXPECT_EQ(TopLevelChecks(m),
              (std::vector<int32_t>{kPixels, kHorizontal, kDefaultStyle + c.next}));
    EXPECT_EQ(m.Colors(), m.Styles()[c.next].Colors);
    EXPECT_EQ(w.labelFonts[1], (core::LabelFont{m.Colors().LabelColor, false}));
    if (c.repaints) {
      // Stops the test on an empty list, on which back() would be undefined.
      ASSERT_FALSE(w.invalidated.empty());
      EXPECT_EQ(w.invalidated.back(), At(0, 0, 500, 60)) << "a new style repaints everything";
    } else {
      EXPECT_TRUE(w.invalidated.empty());
    }
  }
}

TEST(RulerModelStyles, ChoosingTheCheckedStyleItemUnchecksEveryStyleAndChangesNothing) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  m.MenuItemChosen(kGrayStyle);
  EXPECT_EQ(m.StyleIndex(), 2);
  EXPECT_EQ(TopLevelChecks(m), (std::vector<int32_t>{kPixels, kHorizontal, kGrayStyle}));
  w.invalidated.clear();
  // The second choice of the same item takes its check mark off and sets no other, while the style
  // in use stays at 2. The menu can therefore show no style checked although one is in force.
  m.MenuItemChosen(kGrayStyle);
  EXPECT_EQ(m.StyleIndex(), 2);
  EXPECT_EQ(TopLevelChecks(m), (std::vector<int32_t>{kPixels, kHorizontal}));
  EXPECT_TRUE(w.invalidated.empty()) << "the same colours need no repaint";
}

// --- Snaps ---------------------------------------------------------------------------------

TEST(RulerModelSnap, ToTheEdgesOfTheWorkAreaOfTheMonitorThatHoldsTheRuler) {
  struct Case {
    const char* name;
    Rect workArea;
    Rect ruler;
    char key;
    Rect expected;
  };
  // These braces hold left, top, right and bottom, unlike At, which takes a width and a height.
  // The bar's 30 pixels are missing from the bottom edge: 600 - 30 = 570.
  const Rect bottomBar{0, 0, 800, 570};  // 800 x 600, a 30-pixel taskbar along the bottom
  const Rect topBar{0, 30, 800, 600};
  const Rect leftBar{40, 0, 800, 600};
  const Rect second{1024, 30, 2048, 768};  // a second monitor right of the first, bar on top
  // T and L take the work area's near edge, B and R its far edge less the ruler's size: 570 - 60 =
  // 510 and 800 - 500 = 300. On the second monitor the same sums start from its own edges, 768 -
  // 60 = 708 and 2048 - 500 = 1548. A ruler too tall still has its bottom on the edge, so its top
  // is 570 - 700 = -130.
  const Case cases[] = {
      {"T, taskbar at the bottom", bottomBar, At(123, 45, 500, 60), 't', At(123, 0, 500, 60)},
      {"B, taskbar at the bottom", bottomBar, At(123, 45, 500, 60), 'b', At(123, 510, 500, 60)},
      {"L, taskbar at the bottom", bottomBar, At(123, 45, 500, 60), 'l', At(0, 45, 500, 60)},
      {"R, taskbar at the bottom", bottomBar, At(123, 45, 500, 60), 'r', At(300, 45, 500, 60)},
      {"T, taskbar at the top", topBar, At(123, 45, 500, 60), 't', At(123, 30, 500, 60)},
      {"B, taskbar at the top", topBar, At(123, 45, 500, 60), 'b', At(123, 540, 500, 60)},
      {"L, taskbar on the left", leftBar, At(123, 45, 500, 60), 'l', At(40, 45, 500, 60)},
      {"R, taskbar on the left", leftBar, At(123, 45, 500, 60), 'r', At(300, 45, 500, 60)},
      {"T, second monitor", second, At(1200, 100, 500, 60), 't', At(1200, 30, 500, 60)},
      {"B, second monitor", second, At(1200, 100, 500, 60), 'b', At(1200, 708, 500, 60)},
      {"L, second monitor", second, At(1200, 100, 500, 60), 'l', At(1024, 100, 500, 60)},
      {"R, second monitor", second, At(1200, 100, 500, 60), 'r', At(1548, 100, 500, 60)},
      {"B, vertical ruler taller than the work area", bottomBar, At(123, 45, 110, 700), 'b',
       At(123, -130, 110, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    // The direction is told from the width, as 110 is the thickness of a vertical ruler; no
    // horizontal row may be 110 wide.
    w.file = File(Ini(
        {"[Global]", "Left=" + std::to_string(c.ruler.left), "Top=" + std::to_string(c.ruler.top),
         "Width=" + std::to_string(c.ruler.Width()), "Height=" + std::to_string(c.ruler.Height()),
         std::string("Direction=") + (c.ruler.Width() == 110 ? "1" : "0")}));
    w.screen.rulerWorkArea = c.workArea;
    w.screen.primaryWorkArea = bottomBar;  // snaps never use the primary monitor's
    w.Create();
    // Stops if start-up placed the ruler elsewhere, because the expected places rest on this
    // starting point.
    ASSERT_EQ(w.Bounds(), c.ruler);
    w.model().CharacterTyped(c.key);
    EXPECT_EQ(w.Bounds(), c.expected) << Describe(w.Bounds());
  }
}

// --- Length bounds -------------------------------------------------------------------------

TEST(RulerModelBounds, ShiftArrowsKeepTheLengthWithin20And32767) {
  struct Case {
    const char* name;
    bool vertical;
    int32_t length;
    core::Key key;
    bool ctrl;
    int32_t expected;
  };
  using enum core::Key;
  // A step that would pass a bound ends on it: 25 - 10 = 15 becomes 20, and 32760 + 10 becomes
  // 32767. A length already outside is not pulled in at once: 5 grows by one to 6, and 40000
  // shrinks by ten to 39990.
  const Case cases[] = {
      {"longer by 1", false, 500, kRight, false, 501},
      {"shorter at the shortest", false, 20, kLeft, false, 20},
      {"shorter by 10 stops at the shortest", false, 25, kLeft, true, 20},
      {"longer at the longest", false, 32767, kRight, false, 32767},
      {"longer by 10 stops at the longest", false, 32760, kRight, true, 32767},
      {"vertical, shorter at the shortest", true, 20, kUp, false, 20},
      {"vertical, longer by 10 stops at the longest", true, 32765, kDown, true, 32767},
      // Lengths only a hand-edited file gives: the keys move towards the bounds, never away.
      {"too short, shorter", false, 5, kLeft, false, 5},
      {"too short, longer", false, 5, kRight, false, 6},
      {"too long, longer", true, 40000, kDown, true, 40000},
      {"too long, shorter", true, 40000, kUp, true, 39990},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    const std::string length = std::to_string(c.length);
    // The length is written for both sides; the direction picks the one that sizes the window,
    // while the other side is the fixed thickness.
    w.file = File(Ini({"[Global]", "Width=" + length, "Height=" + length,
                       std::string("Direction=") + (c.vertical ? "1" : "0")}));
    w.Create();
    w.model().KeyDown(c.key, {true, c.ctrl});
    EXPECT_EQ(c.vertical ? w.Bounds().Height() : w.Bounds().Width(), c.expected);
  }
}

TEST(RulerModelBounds, TheReadoutAndTheStaleNumbersFollowALengthChange) {
  FakeRulerWindow w;
  w.file = kHorizontalAt100;
  core::RulerModel& m = w.Create();
  w.invalidated.clear();
  m.KeyDown(core::Key::kRight, {true, true});
  EXPECT_EQ(w.Bounds(), At(100, 200, 510, 60));
  EXPECT_EQ(w.lblMeasure.Caption(), "510");
  EXPECT_EQ(w.lblExit.Left(), 479) << "the far labels follow the right edge";
  EXPECT_EQ(w.ResizeShape.Left(), 506);
  // The number 500 was drawn half beyond the old end; its band must be painted again.
  bool staleBand = false;
  // One rectangle alone has to start left of 491 and reach past 500. Two that meet at the old end
  // would not pass, nor would repainting just the new strip from 500 to 510.
  for (const Rect& r : w.invalidated) staleBand |= r.left < 500 - 9 && r.right > 500;
  EXPECT_TRUE(staleBand);
}

TEST(RulerModelBounds, AReadoutResizedStepByStepStandsWhereAFreshRulerCentresIt) {
  // Each step's rounding must not add up: the readout keeps the place its anchor gives it.
  struct Case {
    bool vertical;
    int32_t from, to;
  };
  // Longer, shorter and vertical are all tried, as rounding could drift either way and on either
  // axis.
  for (const Case& c : {Case{false, 500, 650}, Case{false, 650, 500}, Case{true, 305, 405}}) {
    const bool vertical = c.vertical;
    const int32_t from = c.from, to = c.to;
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    const auto file = [&](int32_t length) {
      const std::string l = std::to_string(length);
      return File(Ini({"[Global]", "Width=" + l, "Height=" + l,
                       std::string("Direction=") + (vertical ? "1" : "0")}));
    };
    FakeRulerWindow stepped;
    stepped.file = file(from);
    stepped.Create();
    const core::Key longer = vertical ? core::Key::kDown : core::Key::kRight;
    const core::Key shorter = vertical ? core::Key::kUp : core::Key::kLeft;
    // Scaling from the last rounded place would get stuck: a centre of 249 at length 500 gives 249
    // * 501 / 500 = 249.498, which rounds to 249 again, and so on up to 650 with the readout still
    // at 215. Scaled once from the start it is 249 * 650 / 500 = 323.7, so 324, less 34 = 290, the
    // same as the fresh ruler's (650 - 69) / 2.
    for (int32_t i = 0; i < std::abs(to - from); ++i) {
      stepped.model().KeyDown(to > from ? longer : shorter, {true, false});
    }
    // The ruler to compare with starts at the final length, so its readout is placed by a layout
    // and by no resize key.
    FakeRulerWindow fresh;
    fresh.file = file(to);
    fresh.Create();
    const auto place = [](const core::Control& c) {
      return At(c.Left(), c.Top(), c.Width(), c.Height());
    };
    EXPECT_EQ(place(stepped.lblMeasure), place(fresh.lblMeasure));
  }
}

}  // namespace
