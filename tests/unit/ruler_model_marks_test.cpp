// Marks, guides, the pointer marker and opacity through the ruler's model: the keys and the
// menu, the readout between marks, what a pointer move repaints, the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::Guides;
using core::Rect;
using testing_support::FakeRulerWindow;
using testing_support::File;
using testing_support::Ini;
using testing_support::Lines;
using testing_support::MenuItem;
using testing_support::SavedLines;
using testing_support::StartAt100;

const int32_t kPointerMarkerItem = MenuItem(core::Command::kTogglePointerMarker),
              kClearMarksItem = MenuItem(core::Command::kClearMarks),
              kFirstGuideItem = MenuItem(core::Command::kChooseGuides),
              kFirstOpacityItem = MenuItem(core::Command::kChooseOpacity, 100);

TEST(RulerModelMarks, PinnedAtThePointerAndMeasuredBetween) {
  struct Step {
    const char* what;
    void (*act)(FakeRulerWindow&);
    std::vector<int32_t> marks;
    const char* readout;
  };
  const Step steps[] = {
      {"M with the pointer away pins nothing and says why",
       [](FakeRulerWindow& w) {
         w.PointAway();
         w.model().CharacterTyped('m');
       },
       {},
       "Point at the ruler to mark"},
      {"the note goes after a while",
       [](FakeRulerWindow& w) {
         EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kReadoutNote)], core::kNoteMs);
         w.model().TimerElapsed(core::TimerId::kReadoutNote);
         EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kReadoutNote)], 0);
       },
       {},
       "500"},
      {"the pointer at 120, M",
       [](FakeRulerWindow& w) {
         w.PointAt({120, 30});
         w.model().CharacterTyped('M');
       },
       {120},
       "\xCE\x94 0 of 500"},
      {"the pointer on to 300: from the last mark",
       [](FakeRulerWindow& w) {
         w.PointAt({300, 50});
       },
       {120},
       "\xCE\x94 180 of 500"},
      {"the pointer leaves: from zero to the only mark",
       [](FakeRulerWindow& w) { w.PointAway(); },
       {120},
       "\xCE\x94 120 of 500"},
      {"back at 450, M, away: between the last two",
       [](FakeRulerWindow& w) {
         w.PointAt({450, 5});
         w.model().CharacterTyped('m');
         w.PointAway();
       },
       {120, 450},
       "\xCE\x94 330 of 500"},
      {"at 50 (before both): the distance either way",
       [](FakeRulerWindow& w) {
         w.PointAt({50, 5});
       },
       {120, 450},
       "\xCE\x94 400 of 500"},
      {"Backspace takes the last away",
       [](FakeRulerWindow& w) { w.model().KeyDown(core::Key::kBackspace, {}); },
       {120},
       "\xCE\x94 70 of 500"},
      {"Delete takes all away: the length again",
       [](FakeRulerWindow& w) { w.model().KeyDown(core::Key::kDelete, {}); },
       {},
       "500"},
  };
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w).model();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(w);
    EXPECT_EQ(m.Marks(), s.marks);
    EXPECT_EQ(w.lblMeasure.Caption(), s.readout);
  }
}

TEST(RulerModelMarks, SixteenAtMostInTheUnitsOfTheRuler) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w, {"Unit=cm"}).model();
  for (int32_t p = 0; p < 20; ++p) {
    w.PointAt({p * 20, 30});
    w.model().CharacterTyped('m');
  }
  EXPECT_EQ(m.Marks().size(), 16u);
  EXPECT_EQ(w.lblMeasure.Caption(), "16 marks at most");
  m.TimerElapsed(core::TimerId::kReadoutNote);
  w.PointAt({376, 30});
  // 300 to 376 at 37.8 pixels a cm, on a ruler 500 long
  EXPECT_EQ(w.lblMeasure.Caption(), "\xCE\x94 2.0 cm of 13.2 cm");
}

TEST(RulerModelMarks, AFlipDropsThemAndAShorterRulerThoseBeyondItsEnd) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w, {"Marks=0:100,480,495"}).model();
  EXPECT_EQ(m.Marks(), (std::vector<int32_t>{100, 480, 495}));
  w.model().KeyDown(core::Key::kLeft, {.shift = true, .ctrl = true});  // 490 long
  EXPECT_EQ(m.Marks(), (std::vector<int32_t>{100, 480}));
  w.model().CharacterTyped('f');
  EXPECT_TRUE(m.Marks().empty());
  EXPECT_EQ(SavedLines(w, "Marks="), std::vector<std::string>{"Marks=1:"});
}

// The marks are kept with the orientation they belong to, and only once the user made some.
TEST(RulerModelMarks, KeptInTheSettingsFile) {
  struct Case {
    const char* name;
    std::vector<std::string> file;
    bool pin;
    std::vector<int32_t> read;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"none, untouched: no key", {}, false, {}, {}},
      {"one pinned", {}, true, {}, {"Marks=0:200"}},
      {"read", {"Marks=0:10,20"}, false, {10, 20}, {"Marks=0:10,20"}},
      {"the vertical ruler's, read by a horizontal one, stay in the file",
       {"Marks=1:10,20"},
       false,
       {},
       {"Marks=1:10,20"}},
      {"bad ones dropped, the file untouched until a mark is made",
       {"Marks=0:10,x,900"},
       false,
       {10},
       {"Marks=0:10,x,900"}},
      {"then written as they are", {"Marks=0:10,x,900"}, true, {10}, {"Marks=0:10,200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    core::RulerModel& m = StartAt100(w, c.file).model();
    EXPECT_EQ(m.Marks(), c.read);
    if (c.pin) {
      w.PointAt({200, 30});
      m.CharacterTyped('m');
    }
    EXPECT_EQ(SavedLines(w, "Marks="), c.written);
  }
}

// A pointer move repaints the marker's old and new places only, and nothing at all while the
// marker is off and there are no marks.
TEST(RulerModelPointer, AMoveRepaintsOnlyWhereTheMarkerWasAndIs) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w).model();
  w.invalidated.clear();
  m.PointerMoved({120, 30});
  m.PointerMoved({121, 30});
  m.PointerLeft();
  EXPECT_TRUE(w.invalidated.empty()) << "the marker is off";

  m.MenuItemChosen(kPointerMarkerItem);
  EXPECT_TRUE(m.PointerMarkerShown());
  m.PointerMoved({120, 30});
  w.invalidated.clear();
  m.PointerMoved({300, 30});
  ASSERT_EQ(w.invalidated.size(), 2u);
  for (const Rect& r : w.invalidated) {
    EXPECT_LE(r.Width(), 30) << "a strip, not the face";
    EXPECT_GE(r.top, 40) << "in the tick band";
  }
  EXPECT_TRUE(w.invalidated[0].Contains({120, 50}));
  EXPECT_TRUE(w.invalidated[1].Contains({300, 50}));
  w.invalidated.clear();
  m.PointerMoved({300, 10});  // the same place along the ruler
  EXPECT_TRUE(w.invalidated.empty());
  m.PointerLeft();
  ASSERT_EQ(w.invalidated.size(), 1u);
  EXPECT_TRUE(w.invalidated[0].Contains({300, 50}));
  EXPECT_EQ(SavedLines(w, "PointerMarker="), std::vector<std::string>{"PointerMarker=1"});
}

TEST(RulerModelGuides, GStepsThroughThemAndTheMenuChecksEach) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w).model();
  const Guides expected[] = {Guides::kCenter, Guides::kThirds, Guides::kQuarters, Guides::kGolden,
                             Guides::kNone};
  for (const Guides g : expected) {
    m.CharacterTyped('g');
    EXPECT_EQ(m.CurrentGuides(), g);
    EXPECT_TRUE(m.Menu().Item(kFirstGuideItem + static_cast<int32_t>(g)).checked);
  }
  m.MenuItemChosen(kFirstGuideItem + 2);
  EXPECT_EQ(m.CurrentGuides(), Guides::kThirds);
  w.invalidated.clear();
  m.KeyDown(core::Key::kRight, {.shift = true});  // a longer ruler: the guides move
  EXPECT_TRUE(std::find(w.invalidated.begin(), w.invalidated.end(), Rect{0, 0, 501, 60}) !=
              w.invalidated.end());
  EXPECT_EQ(SavedLines(w, "Guides="), std::vector<std::string>{"Guides=thirds"});
}

TEST(RulerModelOpacity, OStepsTheWindowsOpacityAndTheFileKeepsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> file;
    int32_t atStart;
    std::vector<std::string> startEvents;  // what the window was asked at start
  };
  const Case cases[] = {
      {"no key: opaque, and the window is not asked", {}, 100, {}},
      {"a level", {"Opacity=70"}, 70, {"opacity 70"}},
      {"between levels: the nearest", {"Opacity=60"}, 55, {"opacity 55"}},
      {"not a number: opaque", {"Opacity=half"}, 100, {}},
      {"out of range: the nearest end", {"Opacity=7"}, 40, {"opacity 40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    core::RulerModel& m = StartAt100(w, c.file).model();
    EXPECT_EQ(m.Opacity(), c.atStart);
    std::vector<std::string> asked;
    for (const std::string& e : w.events) {
      if (e.rfind("opacity", 0) == 0) asked.push_back(e);
    }
    EXPECT_EQ(asked, c.startEvents);
    EXPECT_TRUE(m.Menu().Item(kFirstOpacityItem + (100 - c.atStart) / 15).checked);
  }
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w).model();
  for (const int32_t level : {85, 70, 55, 40, 100}) {
    m.CharacterTyped('o');
    EXPECT_EQ(w.opacity, level);
  }
  m.MenuItemChosen(kFirstOpacityItem + 1);
  EXPECT_EQ(w.opacity, 85);
  EXPECT_EQ(SavedLines(w, "Opacity="), std::vector<std::string>{"Opacity=85"});
}

TEST(RulerModelMarks, ClearMarksFromTheMenu) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w, {"Marks=0:10,20"}).model();
  m.MenuItemChosen(kClearMarksItem);
  EXPECT_TRUE(m.Marks().empty());
}

// The span between marks is the program's own text: on a face where the style's label colour
// does not read (white on the Office 2007 style's light blue), it is written in one that does;
// the ruler's length goes back to the style's colour.
TEST(RulerModelMarks, TheSpanReadsOnEveryStyle) {
  for (int32_t style = 0; style < 4; ++style) {
    FakeRulerWindow w;
    StartAt100(w, {"Style=" + std::to_string(style)});
    const core::StyleColors colors = w.model().Colors();
    w.PointAt({120, 30});
    w.model().CharacterTyped('m');
    const core::LabelFont span = w.labelFonts[static_cast<size_t>(core::RulerLabel::kReadout)];
    EXPECT_GE(core::ContrastRatio(span.color, colors.BackColor), core::kMinTextContrast) << style;
    w.model().KeyDown(core::Key::kDelete, {});
    EXPECT_EQ(w.labelFonts[static_cast<size_t>(core::RulerLabel::kReadout)].color,
              colors.LabelColor);
  }
}

// The ruler moving under a resting pointer: the marker, the span and a new mark take the
// pointer's place along the ruler as it is now.
TEST(RulerModelMarks, TheRulerMovingUnderAStillPointerMovesItsPlace) {
  FakeRulerWindow w;
  core::RulerModel& m = StartAt100(w, {"PointerMarker=1", "Unit=cm"}).model();
  w.PointAt({151, 30});  // 4.0 cm along the ruler
  m.CharacterTyped('m');
  w.model().KeyDown(core::Key::kRight, {.ctrl = true});
  w.model().KeyDown(core::Key::kRight, {.ctrl = true});  // 20 pixels on: the pointer at 131
  EXPECT_EQ(w.lblMeasure.Caption(), "\xCE\x94 0.5 cm of 13.2 cm");
  w.invalidated.clear();
  m.CharacterTyped('m');
  EXPECT_EQ(m.Marks(), (std::vector<int32_t>{151, 131}));
  // And after a flip, the pointer is told anew along the other orientation.
  m.CharacterTyped('f');
  EXPECT_TRUE(m.Marks().empty());
  w.pointer = {w.Bounds().left + 30, w.Bounds().top + 200};
  m.KeyDown(core::Key::kDown, {});
  m.CharacterTyped('m');
  EXPECT_EQ(m.Marks(), std::vector<int32_t>{199});
}

// A vertical ruler's readout is narrow: a note or a span goes on over more lines, left of the
// numbers, about the ruler's middle.
TEST(RulerModelMarks, AVerticalRulersReadoutKeepsLeftOfTheNumbers) {
  FakeRulerWindow w;
  StartAt100(w, {"Direction=1", "Height=400"});
  w.PointAway();
  w.model().CharacterTyped('m');
  const std::string& note = w.lblMeasure.Caption();
  EXPECT_NE(note.find('\n'), std::string::npos) << note;
  const Rect r = w.lblMeasure.BoundsRect();
  // The numbers end 25 pixels from the edge and take 18 ("400" in 6-pixel digits).
  EXPECT_LE(r.left + w.lblMeasure.MeasureText(note).width, 110 - 25 - 18) << note;
  EXPECT_EQ(r.Height(), w.lblMeasure.MeasureText(note).height);
  EXPECT_EQ(r.top, (400 - r.Height()) / 2);
  w.model().TimerElapsed(core::TimerId::kReadoutNote);
  EXPECT_EQ(w.lblMeasure.Caption(), "400");
  EXPECT_EQ(w.lblMeasure.BoundsRect().Height(), 18);
}

// Snapping to what lies beyond the tick edge: a dark box under the ruler at (100, 200), 500
// long, from 200 to 300 along it; the fake desktop's own pixels change by one from one to the
// next, but for its red's wrap at x = 256 and 512 (156 and 412 along the ruler).
TEST(RulerModelMarks, SnapToEdgesJumpsToTheNearestEdgeBeyondTheTickEdge) {
  FakeRulerWindow w;
  StartAt100(w);
  w.painted = {{{300, 250, 400, 300}, 0x000000}};
  const auto pinAt = [&](int32_t along, bool alt = false) {
    w.PointAt({along, 30});
    if (alt) {
      w.model().AltCharacterTyped('m');
    } else {
      w.model().CharacterTyped('m');
    }
    return w.model().Marks().empty() ? -1 : w.model().Marks().back();
  };
  // Off until E: M pins where the pointer is.
  EXPECT_EQ(pinAt(204), 204);
  EXPECT_TRUE(w.captures.empty()) << "nothing read while it is off";
  w.model().CharacterTyped('e');
  EXPECT_TRUE(w.model().Menu().Item(MenuItem(core::Command::kToggleSnapToEdges)).checked);
  EXPECT_EQ(w.captures, (std::vector<Rect>{{100, 260, 600, 261}})) << "the row below the ruler";
  struct Case {
    int32_t pointer;
    bool alt;
    int32_t pinned;
  };
  const Case cases[] = {
      {204, false, 200}, {194, false, 200}, {206, false, 200}, {193, false, 193},
      {207, false, 207}, {250, false, 250}, {296, false, 300}, {204, true, 204},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer) + (c.alt ? " with Alt" : ""));
    w.model().Run(core::Command::kClearMarks);
    EXPECT_EQ(pinAt(c.pointer, c.alt), c.pinned);
  }

  // Moved, the ruler reads the row again once it has come to rest.
  w.model().KeyDown(core::Key::kRight, {false, true});
  EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kSnapRest)], core::kSnapRestMs);
  w.model().TimerElapsed(core::TimerId::kSnapRest);
  EXPECT_EQ(w.timers[static_cast<size_t>(core::TimerId::kSnapRest)], 0);
  EXPECT_EQ(w.captures.back(), (Rect{110, 260, 610, 261}));
  w.model().Run(core::Command::kClearMarks);
  EXPECT_EQ(pinAt(194), 190);

  // Kept once touched; a vertical ruler reads the column right of it.
  EXPECT_EQ(SavedLines(w, "SnapToEdges"), Lines({"SnapToEdges=1"}));
  FakeRulerWindow v;
  StartAt100(v, {"SnapToEdges=1", "Direction=1"});
  ASSERT_EQ(v.captures.size(), 1u) << "read as it starts";
  EXPECT_EQ(v.captures.back().left, v.Bounds().right);
  EXPECT_EQ(v.captures.back().Height(), v.Bounds().Height());
}

TEST(RulerModelMarks, TheSpanToASnappedMarkerFollowsTheRowReadAtRest) {
  FakeRulerWindow w;
  StartAt100(w, {"SnapToEdges=1"});
  w.painted = {{{300, 250, 400, 300}, 0x000000}};
  w.model().TimerElapsed(core::TimerId::kSnapRest);  // the box read
  w.PointAt({204, 30});
  w.model().CharacterTyped('m');
  w.PointAt({296, 30});
  EXPECT_EQ(w.lblMeasure.Caption(), "\xCE\x94 100 of 500");
  // Moved 10 to the right under the still pointer, the box lies 190 to 290 along it: once the
  // row is read again the marker stands on 290.
  w.model().KeyDown(core::Key::kRight, {false, true});
  w.model().TimerElapsed(core::TimerId::kSnapRest);
  EXPECT_EQ(w.lblMeasure.Caption(), "\xCE\x94 90 of 500");
}

TEST(RulerModelMarks, SnapToEdgesIsNotSavedUntilTouched) {
  FakeRulerWindow w;
  StartAt100(w);
  EXPECT_TRUE(SavedLines(w, "SnapToEdges").empty());
}

}  // namespace
