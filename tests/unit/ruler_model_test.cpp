/*
 * Drives core::RulerModel through FakeRulerWindow and checks what a user would see or find on
 * disk: place and size, menu checks, label fonts, repaints, messages and the settings file. A test
 * that needs certain settings or a certain screen fills them in before Create(), since start-up
 * reads them, then sends keys, characters, menu positions or control events and reads the results
 * back from the window and the model. Tables of cases build a new window per row, so no state
 * carries over. Recorded events and invalidated areas are cleared after start-up where just the
 * tested step counts.
 */
#include "core/ruler/ruler_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/look/style.h"
#include "core/menu/keys.h"
#include "core/text/text_encoding.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::FileBytes;
using core::Rect;
using core::RulerLabel;
using testing_support::FakeRulerWindow;
using testing_support::File;
using testing_support::Ini;
using testing_support::Lines;
using testing_support::TopLevelChecks;

// Menu positions after start-up: the six units and Calibrate... come first.
constexpr int32_t kPixels = 0, kCentimeters = 2, kPercent = 5, kCalibrate = 6, kHorizontal = 8,
                  kVertical = 9, kDefaultStyle = 11, kGrayStyle = 13, kLoupeItem = 31,
                  kAboutItem = 33, kMinimizeItem = 34, kExitItem = 35;

// Both have no bytes, and the status alone tells them apart: start-up gives the defaults for
// either, but a close creates the missing file and must refuse to replace the unreadable one.
const FileBytes kNoFile{FileBytes::Status::kMissing, ""};
const FileBytes kUnreadable{FileBytes::Status::kUnreadable, ""};

// A horizontal ruler 500 long at (100, 200), or a vertical one 305 long.
const FileBytes kHorizontalAt100 = File(Ini({"[Global]", "Left=100", "Top=200"}));
// Width and Height are left out of both files, so the default lengths 500 and 305 apply; the short
// side is 60 when horizontal and 110 when vertical.
const FileBytes kVerticalAt100 = File(Ini({"[Global]", "Left=100", "Top=200", "Direction=1"}));

// Rect stores edges, so this turns a place and a size into one: At(100, 200, 500, 60) is {100,
// 200, 600, 260}.
Rect At(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

std::string Describe(const Rect& r) {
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
  // Compares all members, so a character that ought to do nothing fails on a side effect as small
  // as one extra window event. A field added here joins the comparison by itself, but SeenOf() has
  // to fill it, in the order of declaration.
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Takes copies, so a snapshot made before a command stays as it was while the command changes the
// window.
Seen SeenOf(FakeRulerWindow& w) {
  return {w.Bounds(),
          w.model().Direction(),
          w.model().StyleIndex(),
          TopLevelChecks(w.model()),
          w.visible,
          w.trayIconShown,
          w.events};
}

// --- Start ---------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  FileBytes file;
  Rect primaryWorkArea;
  Rect bounds;
  // Start-up keeps the low byte of the number in the file: 257 is 0x101 and gives 1, while -1
  // gives 255. The ruler is laid out vertically for 255 as well, yet Horizontal keeps its check
  // there.
  core::TRulerDirection direction;
  // Both lengths are held at once so that a flip has one to go to. styleIndex is the raw number: 7
  // is kept although the first style is shown and checked.
  int32_t rulerWidth, rulerHeight, styleIndex;
  std::vector<int32_t> checked;
};

// A missing Left or Top is worked out by centring the loaded 600 x 60 ruler in the primary work
// area, before the length from the file is applied. So a 500 long ruler stands at (1920 - 600) / 2
// = 660, not at 710, and a vertical one at the same 660, 490. Work areas that start off zero add
// their origin: 60 + (1860 - 600) / 2 = 690.
TEST(RulerModelStart, TakesTheSettingsFileOrTheDefaults) {
  const Rect fullHd{0, 0, 1920, 1040};
  const StartCase cases[] = {
      {"no file: 500 long, centred from the loaded 600 x 60",
       kNoFile,
       fullHd,
       At(660, 490, 500, 60),
       0,
       500,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"a file that cannot be read gives the defaults too",
       kUnreadable,
       fullHd,
       At(660, 490, 500, 60),
       0,
       500,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"taskbar along the top: centred inside the work area",
       kNoFile,
       {0, 30, 1920, 1080},
       At(660, 525, 500, 60),
       0,
       500,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"taskbar along the left: centred inside the work area",
       kNoFile,
       {60, 0, 1920, 1080},
       At(690, 510, 500, 60),
       0,
       500,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"vertical in style 2",
       File(Ini(
           {"[Global]", "Style=2", "Left=10", "Top=20", "Width=640", "Height=400", "Direction=1"})),
       fullHd,
       At(10, 20, 110, 400),
       1,
       640,
       400,
       2,
       {kPixels, kVertical, kGrayStyle}},
      {"direction 257 is vertical",
       File(Ini({"[Global]", "Direction=257"})),
       fullHd,
       At(660, 490, 110, 305),
       1,
       500,
       305,
       0,
       {kPixels, kVertical, kDefaultStyle}},
      {"direction -1 lies vertically while Horizontal keeps its check",
       File(Ini({"[Global]", "Direction=-1"})),
       fullHd,
       At(660, 490, 110, 305),
       255,
       500,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"a style outside the table checks the first style",
       File(Ini({"[Global]", "Style=7"})),
       fullHd,
       At(660, 490, 500, 60),
       0,
       500,
       305,
       7,
       {kPixels, kHorizontal, kDefaultStyle}},
      {"a file saved as Unicode",
       File(core::EncodeText(Ini({"[Global]", "Width=640"}), core::TextEncoding::kUtf16Le)),
       fullHd,
       At(660, 490, 640, 60),
       0,
       640,
       305,
       0,
       {kPixels, kHorizontal, kDefaultStyle}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    w.file = c.file;
    w.screen.primaryWorkArea = c.primaryWorkArea;
    const core::RulerModel& m = w.Create();
    EXPECT_EQ(w.Bounds(), c.bounds) << Describe(w.Bounds());
    EXPECT_EQ(m.Direction(), c.direction);
    EXPECT_EQ(m.RulerWidth(), c.rulerWidth);
    EXPECT_EQ(m.RulerHeight(), c.rulerHeight);
    EXPECT_EQ(m.StyleIndex(), c.styleIndex);
    EXPECT_EQ(TopLevelChecks(m), c.checked);
    EXPECT_EQ(w.lblMeasure.Caption(),
              std::to_string(c.direction == 0 ? c.bounds.Width() : c.bounds.Height()));
    const core::StyleColors& colors = core::StyleForIndex(m.Styles(), c.styleIndex).Colors;
    EXPECT_EQ(m.Colors(), colors);
    EXPECT_EQ(w.labelFonts[0], (core::LabelFont{colors.LabelColor, false}));
    EXPECT_EQ(w.file.bytes, c.file.bytes) << "reading never writes";
    EXPECT_EQ(w.replacements, 0);
    EXPECT_GT(w.paints, 0) << "the face is painted before the window shows";
    EXPECT_TRUE(w.errors.empty());
  }
}

TEST(RulerModelStart, TheMenuHoldsItsEntriesAndTheStyleItemsInOrder) {
  FakeRulerWindow w;
  const core::RulerModel& m = w.Create();
  std::vector<std::string> captions;
  // The menu is one flat list in which submenu items take positions too. The constants at the top
  // rely on that: Loupe is 31 because the entries under Marks and Guides and under Opacity are
  // counted.
  for (int32_t i = 0; i < m.Menu().Count(); ++i) {
    // A submenu's items stand indented under the item that opens it.
    const core::MenuItemModel& item = m.Menu().Item(i);
    captions.push_back(std::string(item.level * 2u, ' ') + item.caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Pixels",
                                                "Logical Pixels",
                                                "Centimeters",
                                                "Inches",
                                                "Points",
                                                "Percent",
                                                "Calibrate...",
                                                "-",
                                                "Horizontal (H)",
                                                "Vertical (V)",
                                                "-",
                                                "Default Style",
                                                "Office 2007 Style",
                                                "Gray Style",
                                                "Orange Style",
                                                "-",
                                                "Marks and Guides",
                                                "  Pointer Marker",
                                                "  Clear Marks",
                                                "  -",
                                                "  No Guides",
                                                "  Center",
                                                "  Thirds",
                                                "  Quarters",
                                                "  Golden Section",
                                                "Opacity",
                                                "  100 %",
                                                "  85 %",
                                                "  70 %",
                                                "  55 %",
                                                "  40 %",
                                                "Loupe",
                                                "-",
                                                "About",
                                                "Minimize To TrayBar",
                                                "Exit"}));
  // Position 13 is the third style entry, and its tag 2 is the index into Styles() that choosing
  // it selects. The command names no style, so position and tag must stay in step with the table.
  EXPECT_EQ(m.CommandAt(kGrayStyle), core::Command::kChooseStyle);
  EXPECT_EQ(m.Menu().Item(kGrayStyle).tag, 2);
  EXPECT_EQ(m.CommandAt(kExitItem), core::Command::kExit);
}

// --- Keys ----------------------------------------------------------------------------------

// What a key did: the change of place and size, and what it showed.
struct Outcome {
  // Changes relative to the rectangle before the key, so the default zeros mean that nothing
  // moved.
  int32_t dleft = 0, dtop = 0, dwidth = 0, dheight = 0;
  std::string_view shown;  // "hide" or "about"
};
Outcome Move(int32_t dx, int32_t dy) {
  return {dx, dy, 0, 0, {}};
}
// Sizing keeps the top left corner where it is: a Shift+arrow pulls just the right or the bottom
// edge.
Outcome Size(int32_t dw, int32_t dh) {
  return {0, 0, dw, dh, {}};
}
const Outcome kNothing{};
// One word stands for the whole sequence; ExpectOutcome() spells hide out as "tray on" followed by
// "hide".
const Outcome kHide{0, 0, 0, 0, "hide"};
const Outcome kAbout{0, 0, 0, 0, "about"};

struct KeyDownRow {
  const char* name;
  core::Key key;
  // Plain and Ctrl results hold for both orientations. Shift needs a column for each, because it
  // changes the length and just the two arrows along the ruler have an effect: Left and Right when
  // horizontal, Up and Down when vertical. Ctrl makes the step 10 instead of 1.
  Outcome plain, ctrl, shiftHorizontal, shiftCtrlHorizontal, shiftVertical, shiftCtrlVertical;
};

// Starts a new ruler for one key press so that steps do not add up, and turns the expected change
// into absolute bounds from where that ruler stood.
void ExpectOutcome(bool vertical, core::Key key, bool shift, bool ctrl, const Outcome& expected) {
  FakeRulerWindow w;
  w.file = vertical ? kVerticalAt100 : kHorizontalAt100;
  w.Create();
  const Rect before = w.Bounds();
  w.events.clear();
  // The modifiers are given by position, shift first and then ctrl; swapped, a resize by 1 would
  // turn into a move by 10.
  w.model().KeyDown(key, {shift, ctrl});
  const Rect after = w.Bounds();
  EXPECT_EQ(after, At(before.left + expected.dleft, before.top + expected.dtop,
                      before.Width() + expected.dwidth, before.Height() + expected.dheight))
      << Describe(after);
  // Stays empty for moves and resizes, so those must not raise a window event; Esc has to put the
  // icon in the tray before it hides the ruler.
  std::vector<std::string> events;
  if (expected.shown == "hide") events = {"tray on", "hide"};
  if (expected.shown == "about") events = {"about"};
  EXPECT_EQ(w.events, events);
}

TEST(RulerModelKeys, EveryRowOfTheKeyDownTable) {
  using enum core::Key;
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
  // Eight presses per row: two orientations with and without Ctrl, then four with Shift. The Shift
  // ones stand outside the inner loop since their expected result depends on the orientation.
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

// Shift+arrow takes the side to resize from the direction, width for 0 and height for 1. Byte 2 is
// neither, so the bounds after the four presses have to equal those from start-up.
TEST(RulerModelKeys, ShiftArrowsResizeNothingForAnUnnamedDirectionByte) {
  FakeRulerWindow w;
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
  // Edits a copy of the state before the key; whatever a row leaves alone is thereby expected to
  // stay as it was.
  std::function<void(FakeRulerWindow&, const Seen& before, Seen& expected)> effect;
};

TEST(RulerModelKeys, EveryRowOfTheCharacterTable) {
  // The corner stays at (100, 200) while the 500 x 60 ruler becomes 110 x 305, the default
  // vertical length. Unlike the bare flip command, the key also moves the check to Vertical.
  const auto flip = [](FakeRulerWindow&, const Seen& before, Seen& e) {
    e.direction = 1;
    e.bounds = At(before.bounds.left, before.bounds.top, 110, 305);
    e.checked = {kPixels, kVertical, kDefaultStyle};
  };
  // The style items stand in table order, so a step from style 0 to 1 moves the check from
  // position 11 to 12; bounds and events stay untouched.
  const auto nextStyle = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.styleIndex = 1;
    e.checked = {kPixels, kHorizontal, kDefaultStyle + 1};
  };
  // A 1920 x 1040 work area; the ruler is 500 x 60 at (100, 200).
  const auto top = [](FakeRulerWindow&, const Seen&, Seen& e) { e.bounds = At(100, 0, 500, 60); };
  // B and R bring the far edge to the work area's: 1040 - 60 = 980 here, and 1920 - 500 = 1420 for
  // the right.
  const auto bottom = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.bounds = At(100, 980, 500, 60);
  };
  const auto left = [](FakeRulerWindow&, const Seen&, Seen& e) { e.bounds = At(0, 200, 500, 60); };
  const auto right = [](FakeRulerWindow&, const Seen&, Seen& e) {
    e.bounds = At(1420, 200, 500, 60);
  };
  const auto nothing = [](FakeRulerWindow&, const Seen&, Seen&) {};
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
      // The cast keeps bytes above 0x7F positive in the message where char is signed: 0xC6 shows
      // as 198, not -58.
      SCOPED_TRACE(std::string(row.name) + ": character " + std::to_string(uint8_t(*p)));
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
  // The grip sets a live length that differs from the remembered one. A flip stores it for the
  // direction it leaves and takes up the other: 510 wide goes into rulerWidth and the ruler turns
  // 305 high; 400 high goes into rulerHeight and the ruler turns 500 wide.
  struct Case {
    const char* name;
    FileBytes file;
    int32_t liveLength;  // set by the grip before the flip
    Rect after;
    core::TRulerDirection direction;
    int32_t rulerWidth, rulerHeight;
  };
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
    // The grip pulls the side along the ruler: the width for direction 0, otherwise the height,
    // which covers 255 as well since it is laid out vertically.
    if (m.Direction() == 0) {
      w.SetBounds(b.left, b.top, c.liveLength, b.Height());
    } else {
      w.SetBounds(b.left, b.top, b.Width(), c.liveLength);
    }
    const std::vector<int32_t> checks = TopLevelChecks(m);
    const int paints = w.paints;
    // The command is run directly because the flip key and the orientation entries also change
    // check marks; here the marks must come out as they were.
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

// F and Space are both flip keys. The ruler is first made 510 long, away from the default 500, so
// that coming back proves the length was remembered and not reset.
TEST(RulerModelFlip, TwiceRestoresLengthLayoutAndCheckMarks) {
  FakeRulerWindow w;
  w.file = kHorizontalAt100;
  core::RulerModel& m = w.Create();
  m.KeyDown(core::Key::kRight, {true, true});  // 510 long
  const Rect bounds = w.Bounds();
  const Rect exit = w.lblExit.BoundsRect(), measure = w.lblMeasure.BoundsRect();
  const std::vector<int32_t> checks = TopLevelChecks(m);
  m.CharacterTyped('f');
  // Checks the vertical layout between the flips: 279 + 18 = 297 leaves 8 pixels to the end at
  // 305, the same gap as on the left.
  EXPECT_EQ(w.lblExit.BoundsRect(), At(8, 279, 23, 18));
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
  // With four styles 3 wraps to 0, and a number outside the table, 7 or -1, also goes to 0. In
  // those two rows the colours are already those of the first style, so no repaint is due even
  // though the index changes.
  const Case cases[] = {{"0", 1, true}, {"1", 2, true},  {"2", 3, true},
                        {"3", 0, true}, {"7", 0, false}, {"-1", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("style ") + c.style);
    FakeRulerWindow w;
    w.file = File(Ini({"[Global]", std::string("Style=") + c.style}));
    core::RulerModel& m = w.Create();
    w.invalidated.clear();
    m.CharacterTyped('s');
    EXPECT_EQ(m.StyleIndex(), c.next);
    EXPECT_EQ(TopLevelChecks(m),
              (std::vector<int32_t>{kPixels, kHorizontal, kDefaultStyle + c.next}));
    EXPECT_EQ(m.Colors(), m.Styles()[c.next].Colors);
    EXPECT_EQ(w.labelFonts[1], (core::LabelFont{m.Colors().LabelColor, false}));
    if (c.repaints) {
      ASSERT_FALSE(w.invalidated.empty());
      // Invalidated areas are in the window's own coordinates, so the whole 500 x 60 face starts
      // at 0, 0 though the window stands at 660, 490.
      EXPECT_EQ(w.invalidated.back(), At(0, 0, 500, 60)) << "a new style repaints everything";
    } else {
      EXPECT_TRUE(w.invalidated.empty());
    }
  }
}

// Choosing the item that is already checked toggles its mark off, so the style group ends with no
// mark while style 2 stays in use. The marks therefore cannot be read as the current style;
// StyleIndex() can.
TEST(RulerModelStyles, ChoosingTheCheckedStyleItemUnchecksEveryStyleAndChangesNothing) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  m.MenuItemChosen(kGrayStyle);
  EXPECT_EQ(m.StyleIndex(), 2);
  EXPECT_EQ(TopLevelChecks(m), (std::vector<int32_t>{kPixels, kHorizontal, kGrayStyle}));
  w.invalidated.clear();
  m.MenuItemChosen(kGrayStyle);
  EXPECT_EQ(m.StyleIndex(), 2);
  EXPECT_EQ(TopLevelChecks(m), (std::vector<int32_t>{kPixels, kHorizontal}));
  EXPECT_TRUE(w.invalidated.empty()) << "the same colours need no repaint";
}

// --- Snaps ---------------------------------------------------------------------------------

TEST(RulerModelSnap, ToTheEdgesOfTheWorkAreaOfTheMonitorThatHoldsTheRuler) {
  // T and L put the near edge on the work area's edge, B and R the far one: on the second monitor
  // B gives 768 - 60 = 708 and R gives 2048 - 500 = 1548. The other coordinate stays. A ruler
  // longer than the area is not pushed back in: 570 - 700 = -130 leaves its top above the screen.
  struct Case {
    const char* name;
    Rect workArea;
    Rect ruler;
    char key;
    Rect expected;
  };
  const Rect bottomBar{0, 0, 800, 570};  // 800 x 600, a 30-pixel taskbar along the bottom
  const Rect topBar{0, 30, 800, 600};
  const Rect leftBar{40, 0, 800, 600};
  const Rect second{1024, 30, 2048, 768};  // a second monitor right of the first, bar on top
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
    // The ruler is placed through the settings file. A width of 110 marks a vertical case, since
    // that is the short side of a vertical ruler; its Height is then the live length.
    w.file = File(Ini(
        {"[Global]", "Left=" + std::to_string(c.ruler.left), "Top=" + std::to_string(c.ruler.top),
         "Width=" + std::to_string(c.ruler.Width()), "Height=" + std::to_string(c.ruler.Height()),
         std::string("Direction=") + (c.ruler.Width() == 110 ? "1" : "0")}));
    w.screen.rulerWorkArea = c.workArea;
    w.screen.primaryWorkArea = bottomBar;  // snaps never use the primary monitor's
    w.Create();
    // Stops here if the file did not give the intended start, as a snap from the wrong place would
    // prove nothing; being an ASSERT, it also skips the remaining rows.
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
  // The step is cut at the bounds: 25 - 10 stops at 20, and 32760 + 10 at 32767. A length already
  // outside is not forced in: 5 can grow to 6 but not shrink, and 40000 can shrink to 39990 but
  // not grow.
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
  // The far controls keep their distance from the right edge: 510 - 479 = 31 for Exit and 510 -
  // 506 = 4 for the grip.
  EXPECT_EQ(w.lblExit.Left(), 479) << "the far labels follow the right edge";
  EXPECT_EQ(w.ResizeShape.Left(), 506);
  // The number 500 was drawn half beyond the old end; its band must be painted again.
  bool staleBand = false;
  // A single invalidated area has to start left of 491 and run past 500, so that it covers both
  // halves of the number; two areas meeting at 500 would not count.
  for (const Rect& r : w.invalidated) staleBand |= r.left < 500 - 9 && r.right > 500;
  EXPECT_TRUE(staleBand);
}

// --- Close and the settings file -----------------------------------------------------------

struct CloseCase {
  const char* name;
  FileBytes file;
  std::function<void(FakeRulerWindow&)> before;  // what the user does first
  // Applies to the close alone, as it is set after start-up and the user's steps. True does not
  // promise a close: an unreadable file is refused even so.
  bool replaceSucceeds;
  bool closes;
  std::string written;  // the file's bytes after the close
};

// Present keys keep their place in the file and missing ones are appended to [Global], ahead of
// the blank line and the next section. In the row with Width=300 that key stays where it is, and
// Style, Left, Top, Height and Direction follow Other=x.
TEST(RulerModelClose, WritesTheSettingsAllOrNothing) {
  const auto nothing = [](FakeRulerWindow&) {};
  const std::string foreign =
      Ini({"; mine", "[Global]", "Width=300", "Other=x", "", "[Keep]", "A=1"});
  const std::string unicode =
      core::EncodeText(Ini({"[Global]", "Note=\xC3\xA9t\xC3\xA9"}), core::TextEncoding::kUtf16Le);
  const CloseCase cases[] = {
      {"first close: the seven lines", kNoFile, nothing, true, true,
       Ini({"[Global]", "Style=0", "Left=660", "Top=490", "Width=500", "Height=305",
            "Direction=0"})},
      {"other lines, sections and keys survive; ours are updated in place", File(foreign), nothing,
       true, true,
       Ini({"; mine", "[Global]", "Width=300", "Other=x", "Style=0", "Left=660", "Top=490",
            "Height=305", "Direction=0", "", "[Keep]", "A=1"})},
      {"a Unicode file stays Unicode", File(unicode), nothing, true, true,
       core::EncodeText(Ini({"[Global]", "Note=\xC3\xA9t\xC3\xA9", "Style=0", "Left=660", "Top=490",
                             "Width=500", "Height=305", "Direction=0"}),
                        core::TextEncoding::kUtf16Le)},
      {"a vertical ruler saves its live height and the remembered width", kVerticalAt100,
       [](FakeRulerWindow& w) {
         w.model().KeyDown(core::Key::kDown, {true, true});
       },
       true, true,
       Ini({"[Global]", "Left=100", "Top=200", "Direction=1", "Style=0", "Width=500",
            "Height=315"})},
      {"an unnamed direction byte is kept and no live length stored",
       File(Ini({"[Global]", "Direction=-1", "Height=400"})),
       [](FakeRulerWindow& w) {
         const Rect b = w.Bounds();
         // For direction 255 the live length goes into neither key, so Height stays 400 in the
         // file after this 450; the byte itself is written as 255 where -1 stood.
         w.SetBounds(b.left, b.top, b.Width(), 450);  // the grip
       },
       true, true,
       Ini({"[Global]", "Direction=255", "Height=400", "Style=0", "Left=660", "Top=490",
            "Width=500"})},
      {"a file that cannot be replaced keeps its bytes", File(foreign), nothing, false, false,
       foreign},
      {"a file that exists but cannot be read is never replaced", kUnreadable, nothing, true, false,
       ""},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    w.file = c.file;
    w.Create();
    c.before(w);
    w.replaceSucceeds = c.replaceSucceeds;
    w.model().Run(core::Command::kExit);
    EXPECT_EQ(w.closed, c.closes);
    EXPECT_EQ(Lines(w.file.bytes), Lines(c.written));
    EXPECT_EQ(w.file.bytes, c.written);
    if (c.closes) {
      EXPECT_TRUE(w.errors.empty());
    } else {
      EXPECT_EQ(w.errors,
                (std::vector<std::string>{"Unable to write to C:\\Spanlet\\options.ini."}));
      // Only replacements that succeed are counted. For the unreadable file the fake would allow
      // one, so the 0 shows that the model did not write over content it could not read.
      EXPECT_EQ(w.replacements, 0);
      EXPECT_TRUE(w.visible) << "the ruler stays open";
    }
  }
}

// The model stays usable after a refused close and builds the settings again on the next: Left
// goes from 660 to 661 through the Right key and lands in the third line, after [Global] and
// Style. Just the first attempt adds an error.
TEST(RulerModelClose, AFailedCloseIsTriedAgainByTheNext) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  w.replaceSucceeds = false;
  EXPECT_FALSE(m.CloseRequested());
  m.KeyDown(core::Key::kRight, {false, false});  // still answers keys
  w.replaceSucceeds = true;
  EXPECT_TRUE(m.CloseRequested());
  EXPECT_EQ(Lines(w.file.bytes)[2], "Left=661");
  EXPECT_EQ(w.errors.size(), 1u);
}

// EndSession() writes like a close, yet a failed write must leave the error list empty where
// CloseRequested() would report it.
TEST(RulerModelClose, TheEndOfTheSessionSavesQuietly) {
  for (bool succeeds : {true, false}) {
    FakeRulerWindow w;
    core::RulerModel& m = w.Create();
    w.replaceSucceeds = succeeds;
    m.EndSession();
    EXPECT_EQ(w.replacements, succeeds ? 1 : 0);
    EXPECT_TRUE(w.errors.empty());
  }
}

// --- Menu, labels, tray and mouse ----------------------------------------------------------

TEST(RulerModelMenu, EachEntryRunsItsCommand) {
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
    // Exit alone may close the window and write the file, once; a write after another menu choice
    // would fail here.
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
    // The three areas differ from one another, so an About box centred on the primary screen or on
    // a work area without the taskbar would be caught.
    w.screen.primaryWorkArea = {0, 30, 1024, 768};
    w.screen.rulerWorkArea = {1024, 30, 2048, 768};
    w.screen.rulerMonitor = second;
    core::RulerModel& m = w.Create();
    c.show(m);
    EXPECT_EQ(w.aboutAreas, std::vector<Rect>{second});
  }
}

// Choosing an orientation entry toggles its own check, even one already set. Together with the
// flip to vertical that leaves both marks off, and the key press afterwards has to set
// Horizontal's mark with no other to take it from.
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
    // The lambdas name this reference as their return type, as a deduced one would return a copy
    // and the events would miss the window's own control.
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

// A style change sets the label to the new style's LabelColor, dropping the hover colour while the
// pointer is still there, but the underline lasts until the pointer leaves.
TEST(RulerModelLabels, HoverUnderlinesAndAStyleChangeKeepsTheUnderline) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  const auto& styles = m.Styles();
  const auto font = [&] { return w.labelFonts[static_cast<size_t>(RulerLabel::kExit)]; };
  m.LabelHovered(RulerLabel::kExit, true);
  EXPECT_EQ(font(), (core::LabelFont{styles[0].Colors.LabelHoverColor, true}));
  m.CharacterTyped('s');
  EXPECT_EQ(font(), (core::LabelFont{styles[1].Colors.LabelColor, true}));
  m.LabelHovered(RulerLabel::kExit, false);
  EXPECT_EQ(font(), (core::LabelFont{styles[1].Colors.LabelColor, false}));
  EXPECT_EQ(m.FontOf(RulerLabel::kExit), font());
}

TEST(RulerModelTray, HidesOnlyOnceTheIconIsThereAndComesBack) {
  struct Case {
    const char* name;
    bool addSucceeds, removeSucceeds;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    // Read right after the hide command. It is true just where the icon could not be added, since
    // hiding then would leave the user no icon to bring the ruler back with.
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
    // Events are not cleared after start-up here, so the expected lists also show that starting
    // records none.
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
    // Text for the settings line, so a row can give byte 2; its grip resizes at the bottom, like
    // that of a vertical ruler.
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
    if (c.grip) {
      w.ResizeShape.OnMouseDown(c.button);
    } else {
      m.FacePressed(c.button);
    }
    EXPECT_EQ(w.events, c.events);
  }
}

}  // namespace
