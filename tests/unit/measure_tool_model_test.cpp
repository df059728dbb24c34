// The measure tool's model: what the pointer, the wheel, the buttons and the keys do over the
// still picture, what it copies and keeps, and what it repaints.
#include "core/measure_tool/measure_tool_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/measure_tool/edge_finder.h"
#include "core/settings/settings.h"
#include "tests/unit/support/fake_tool_window.h"
#include "tests/unit/support/test_canvases.h"
#include "tests/unit/support/test_picture.h"

namespace {

using core::Key;
using core::MeasureKind;
using core::Measurement;
using core::Point;
using core::Rect;
using testing_support::kBlack;
using testing_support::kWhite;
using testing_support::TestPicture;

constexpr const char* kBoxLabel = "240 \xC3\x97 36 px";   // the white box, from inside it
constexpr const char* kGapLabel = "100 \xC3\x97 200 px";  // the black left of it, from there

using testing_support::FakeToolWindow;

// The tool open on a monitor right of a 1920-pixel one: a white box of 240 by 36 at (100, 50)
// on black, 400 by 200; the pointer inside the box.
class MeasureToolTest : public testing::Test {
 protected:
  static constexpr Rect kMonitor{1920, 0, 2320, 200};
  static constexpr Point kInBox{150, 60};
  static constexpr Point kInGap{50, 70};

  MeasureToolTest() { Open({kMonitor.left + kInBox.x, kInBox.y}); }
  void Open(Point screen) {
    tool.Open(picture.View(), kMonitor, {}, screen);
    window.invalidated.clear();
  }
  Measurement Current() const { return *tool.Current(); }
  std::string NoteText() const { return tool.Note() ? tool.Note()->text : ""; }
  void Click(Point at, core::PointerModifiers modifiers = {}) {
    tool.LeftPressed(at);
    tool.LeftReleased(at, modifiers);
  }
  void Drag(Point from, Point to, core::PointerModifiers modifiers = {}) {
    tool.LeftPressed(from);
    tool.PointerMoved(to);
    tool.LeftReleased(to, modifiers);
  }

  TestPicture picture = TestPicture(400, 200, kBlack).Fill({100, 50, 340, 86}, kWhite);
  FakeToolWindow window;
  core::MeasureToolModel tool{window, window};
};

TEST_F(MeasureToolTest, OpensOnTheSpanUnderThePointer) {
  EXPECT_TRUE(tool.IsOpen());
  EXPECT_EQ(Current().kind, MeasureKind::kSpacing);
  EXPECT_EQ(Current().area, (Rect{100, 50, 340, 86}));
  EXPECT_EQ(Current().at, kInBox);
  EXPECT_EQ(Current().text, kBoxLabel);
  // A pointer off the monitor counts at its nearest pixel.
  Open({5000, -5});
  EXPECT_EQ(tool.Pointer(), (Point{399, 0}));
}

TEST(MeasureToolOpenTest, AnEmptyPictureOpensNothing) {
  FakeToolWindow window;
  core::MeasureToolModel tool{window, window};
  tool.Open({}, {0, 0, 400, 200}, {}, {10, 10});
  EXPECT_FALSE(tool.IsOpen());
  EXPECT_FALSE(tool.Current());
  tool.PointerMoved({20, 20});
  EXPECT_TRUE(window.invalidated.empty());
}

TEST_F(MeasureToolTest, TheLabelStandsBesideThePointerAndInsideThePicture) {
  const core::Size text = window.TextSize(kBoxLabel);
  EXPECT_EQ(Current().label.left, kInBox.x + core::kLabelOffset);
  EXPECT_EQ(Current().label.top, kInBox.y + core::kLabelOffset);
  EXPECT_EQ(Current().label.Width(), text.width + 2 * core::kLabelPadding);
  tool.PointerMoved({395, 195});
  EXPECT_EQ(Current().label.right, 395 - core::kLabelOffset);
  EXPECT_EQ(Current().label.bottom, 195 - core::kLabelOffset);
}

// What a pointer move repaints: the beams and the label where they were and where they are,
// and nothing else (no rectangle between them).
TEST_F(MeasureToolTest, APointerMoveRepaintsOnlyWhatTheBeamsAndTheLabelCoveredAndCover) {
  for (const Point to : {Point{151, 60}, kInGap, Point{0, 199}}) {
    const Measurement before = Current();
    tool.PointerMoved(to);
    std::vector<Rect> expected = core::AreasOf(before);
    for (const Rect& r : core::AreasOf(Current())) expected.push_back(r);
    EXPECT_EQ(window.invalidated, expected) << to.x << "," << to.y;
    for (const Rect& r : window.invalidated) {
      const bool thin =
          r.Width() <= 2 * core::kBeamCapReach + 1 || r.Height() <= 2 * core::kBeamCapReach + 1;
      EXPECT_TRUE(thin || r == before.label || r == Current().label);
    }
    window.invalidated.clear();
  }
  tool.PointerMoved({0, 199});
  tool.PointerMoved({-10, 250});  // off the picture: the same pixel
  EXPECT_TRUE(window.invalidated.empty());
}

// Painting only what was invalidated, over the picture restored there, gives what a full paint
// gives: nothing of the old beams and label stays behind.
TEST_F(MeasureToolTest, ARepaintOfWhatWasInvalidatedMatchesAFullPaint) {
  constexpr core::TColor kPictureColor = 0x7F7F7F7F;  // as the raster canvas starts
  tool.WheelTurned(1);  // a note under the label, which moves with it
  testing_support::RasterCanvas shown(400, 200);
  tool.Paint(shown, {0, 0, 400, 200});
  window.invalidated.clear();
  tool.PointerMoved(kInGap);
  tool.WheelTurned(1);
  for (const Rect& r : window.invalidated) {
    shown.SetClip(r.left, r.top, r.right, r.bottom);
    shown.SetBrushColor(kPictureColor);
    shown.SetPenColor(kPictureColor);
    shown.Rectangle(r.left, r.top, r.right, r.bottom);
    tool.Paint(shown, r);
  }
  testing_support::RasterCanvas fresh(400, 200);
  tool.Paint(fresh, {0, 0, 400, 200});
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) ASSERT_EQ(shown.At(x, y), fresh.At(x, y)) << x << "," << y;
  }
}

TEST_F(MeasureToolTest, TheBeamsCoverTheSpanAndLeaveTheEdgePixelsUncovered) {
  testing_support::RasterCanvas canvas(400, 200);
  tool.Paint(canvas, {0, 0, 400, 200});
  EXPECT_EQ(canvas.At(100, 60), core::kBeamColor);
  EXPECT_EQ(canvas.At(339, 60), core::kBeamColor);
  EXPECT_NE(canvas.At(99, 60), core::kBeamColor);
  EXPECT_NE(canvas.At(340, 60), core::kBeamColor);
  EXPECT_EQ(canvas.At(150, 50), core::kBeamColor);
  EXPECT_NE(canvas.At(150, 49), core::kBeamColor);
  // A paint that the drawing does not reach draws nothing.
  testing_support::RecordingCanvas recording;
  tool.Paint(recording, {350, 100, 360, 110});
  EXPECT_TRUE(recording.calls.empty());
}

TEST_F(MeasureToolTest, ArrowKeysMoveThePointerByOneOrWithCtrlTenWithinThePicture) {
  struct Case {
    Point from;
    Key key;
    bool ctrl;
    Point to;
  };
  const Case cases[] = {
      {{150, 60}, Key::kLeft, false, {149, 60}},   {{150, 60}, Key::kRight, false, {151, 60}},
      {{150, 60}, Key::kUp, false, {150, 59}},     {{150, 60}, Key::kDown, false, {150, 61}},
      {{150, 60}, Key::kLeft, true, {140, 60}},    {{150, 60}, Key::kDown, true, {150, 70}},
      {{5, 60}, Key::kLeft, true, {0, 60}},        {{0, 60}, Key::kLeft, false, {0, 60}},
      {{395, 195}, Key::kRight, true, {399, 195}}, {{395, 195}, Key::kDown, true, {395, 199}},
  };
  for (const Case& c : cases) {
    tool.PointerMoved(c.from);
    window.movedTo.clear();
    tool.KeyDown(c.key, {.shift = false, .ctrl = c.ctrl});
    EXPECT_EQ(tool.Pointer(), c.to);
    // The real pointer follows, on the screen.
    ASSERT_EQ(window.movedTo.size(), 1u);
    EXPECT_EQ(window.movedTo[0], (Point{kMonitor.left + c.to.x, c.to.y}));
  }
  tool.PointerMoved(kInBox);
  tool.KeyDown(Key::kLeft, {});
  EXPECT_EQ(Current().area, (Rect{100, 50, 340, 86})) << "the beams follow the keys";
}

TEST_F(MeasureToolTest, TheWheelStepsTheToleranceAndSaysItForAWhile) {
  tool.WheelTurned(1);
  EXPECT_EQ(tool.Tolerance(), 35);
  EXPECT_EQ(NoteText(), "Tolerance 35");
  EXPECT_EQ(window.noteTimer, core::kMeasureNoteMs);
  // At 255 not even black on white is an edge: the beams run to the picture's edges.
  tool.WheelTurned(100);
  EXPECT_EQ(tool.Tolerance(), 255);
  EXPECT_EQ(NoteText(), "Tolerance 255");
  EXPECT_EQ(Current().area, (Rect{0, 0, 400, 200}));
  const Rect noteBox = tool.Note()->box;
  window.invalidated.clear();
  tool.TimerElapsed(core::TimerId::kMeasureNote);
  EXPECT_FALSE(tool.Note());
  EXPECT_EQ(window.noteTimer, 0);
  EXPECT_NE(std::find(window.invalidated.begin(), window.invalidated.end(), noteBox),
            window.invalidated.end());
}

TEST_F(MeasureToolTest, TheToleranceIsWrittenOnlyOnceTheWheelTouchedIt) {
  core::IniDocument doc = core::IniDocument::Parse("[Global]\r\nMeasureTolerance=300\r\n");
  tool.ReadSettings(doc);
  EXPECT_EQ(tool.Tolerance(), core::kDefaultTolerance) << "out of range: the default";
  core::IniDocument untouched = doc;
  tool.WriteSettings(untouched);
  EXPECT_EQ(untouched.Serialize(), doc.Serialize()) << "a bad value is left as the user wrote it";
  tool.WheelTurned(-1);
  tool.WriteSettings(doc);
  EXPECT_EQ(doc.Read("Global", "MeasureTolerance"), "25");
  // Turned back to where it was, it is still the user's.
  tool.WheelTurned(1);
  core::IniDocument fresh;
  tool.WriteSettings(fresh);
  EXPECT_EQ(fresh.Read("Global", "MeasureTolerance"), "30");
}

TEST_F(MeasureToolTest, AClickCopiesTheLabelAndSaysCopied) {
  tool.LeftPressed(kInBox);
  tool.PointerMoved({153, 57});  // a tremble of 3 pixels is still a click
  tool.LeftReleased({153, 57}, {});
  EXPECT_EQ(window.copied, std::vector<std::string>{kBoxLabel});
  EXPECT_EQ(NoteText(), "Copied");
  EXPECT_EQ(window.noteTimer, core::kMeasureNoteMs);
  EXPECT_TRUE(tool.Kept().Empty());
  // The note stands under the label.
  EXPECT_EQ(tool.Note()->box.top, Current().label.bottom);
}

TEST_F(MeasureToolTest, ShiftKeepsUpTo16Measurements) {
  Click(kInBox, {.shift = true});
  EXPECT_TRUE(window.copied.empty()) << "keeping is not copying";
  ASSERT_EQ(tool.Kept().Items().size(), 1u);
  EXPECT_EQ(tool.Kept().Items()[0].text, kBoxLabel);
  for (int i = 1; i < 16; ++i) Click({150 + i, 60}, {.shift = true});
  EXPECT_EQ(tool.Kept().Items().size(), 16u);
  EXPECT_EQ(NoteText(), "");
  Click(kInGap, {.shift = true});
  EXPECT_EQ(tool.Kept().Items().size(), 16u);
  EXPECT_EQ(NoteText(), core::kKeptFull);
}

TEST_F(MeasureToolTest, CtrlCCopiesEveryKeptMeasurementOneALine) {
  tool.CharacterTyped('\x03');
  EXPECT_EQ(window.copied, std::vector<std::string>{kBoxLabel}) << "none kept: the one shown";
  Click(kInBox, {.shift = true});
  tool.CharacterTyped('\x03');
  EXPECT_EQ(window.copied.back(), kBoxLabel);
  EXPECT_EQ(NoteText(), "Copied");
  Click(kInGap, {.shift = true});
  Drag({97, 47}, {342, 88}, {.shift = true});
  tool.CharacterTyped('\x03');
  EXPECT_EQ(window.copied.back(), std::string(kBoxLabel) + "\n" + kGapLabel + "\n" + kBoxLabel);
  EXPECT_EQ(NoteText(), "Copied 3 measurements");
}

TEST_F(MeasureToolTest, ADragMeasuresARectangleWhoseSidesSnapWhenLetGo) {
  tool.LeftPressed({97, 47});
  tool.PointerMoved({200, 100});
  EXPECT_EQ(Current().kind, MeasureKind::kBounds);
  EXPECT_EQ(Current().area, (Rect{97, 47, 201, 101})) << "while dragged, where the pointer is";
  EXPECT_EQ(Current().text, "104 \xC3\x97 54 px");
  tool.PointerMoved({342, 88});
  tool.LeftReleased({342, 88}, {});
  EXPECT_EQ(Current().area, (Rect{100, 50, 340, 86}));
  EXPECT_EQ(Current().text, kBoxLabel);
  EXPECT_TRUE(window.copied.empty());
  EXPECT_TRUE(tool.Kept().Empty());
  Drag({97, 47}, {342, 88}, {.alt = true});
  EXPECT_EQ(Current().area, (Rect{97, 47, 343, 89})) << "Alt: where it was let go";
}

TEST_F(MeasureToolTest, ARectangleStaysUntilThePointerMovesOn) {
  Drag({97, 47}, {342, 88});
  tool.PointerMoved({345, 91});
  EXPECT_EQ(Current().kind, MeasureKind::kBounds) << "three pixels on";
  tool.PointerMoved({346, 88});
  EXPECT_EQ(Current().kind, MeasureKind::kSpacing) << "four pixels on";
  EXPECT_EQ(Current().at, (Point{346, 88}));
}

TEST_F(MeasureToolTest, EscTheRightButtonOrWCloses) {
  const std::pair<const char*, std::function<void(core::MeasureToolModel&)>> closers[] = {
      {"Esc", [](auto& t) { t.KeyDown(Key::kEscape, {}); }},
      {"right button", [](auto& t) { t.RightPressed(); }},
      {"w", [](auto& t) { t.CharacterTyped('w'); }},
      {"W", [](auto& t) { t.CharacterTyped('W'); }},
  };
  for (const auto& [name, close] : closers) {
    Open({kMonitor.left + kInBox.x, kInBox.y});
    Click(kInBox, {.shift = true});
    window.closed = 0;
    close(tool);
    EXPECT_FALSE(tool.IsOpen()) << name;
    EXPECT_EQ(window.closed, 1) << name;
    EXPECT_EQ(window.noteTimer, 0) << name << ": its clock stops";
    EXPECT_TRUE(tool.Kept().Empty()) << name;
  }
  // Closed, nothing of it runs.
  window.invalidated.clear();
  window.copied.clear();
  tool.PointerMoved(kInGap);
  tool.WheelTurned(1);
  Click(kInBox);
  tool.CharacterTyped('\x03');
  tool.KeyDown(Key::kEscape, {});
  EXPECT_TRUE(window.invalidated.empty());
  EXPECT_TRUE(window.copied.empty());
  EXPECT_EQ(window.closed, 1);
  EXPECT_EQ(tool.Tolerance(), core::kDefaultTolerance);
  testing_support::RecordingCanvas canvas;
  tool.Paint(canvas, {0, 0, 400, 200});
  EXPECT_TRUE(canvas.calls.empty());
}

Measurement Labelled(std::string text) {
  Measurement m;
  m.text = std::move(text);
  return m;
}

// A note wider than its label ("Copied 2 measurements" under "1024 × 768 px") beside the
// picture's right or bottom edge still shows whole.
TEST(NoteBoxTest, StandsUnderTheLabelAndInsideThePicture) {
  constexpr Rect kScreen{0, 0, 1024, 768};
  constexpr core::Size kNote{150, 14};  // 156 by 20 with its padding
  struct Case {
    const char* where;
    Rect picture;
    Rect label;
    Rect note;
  };
  const Case cases[] = {
      {"room everywhere", kScreen, {100, 100, 200, 120}, {100, 120, 256, 140}},
      {"near the right edge", kScreen, {916, 666, 1010, 686}, {868, 686, 1024, 706}},
      {"near the bottom", kScreen, {100, 740, 200, 760}, {100, 720, 256, 740}},
      {"in the bottom-right corner", kScreen, {916, 740, 1010, 760}, {868, 720, 1024, 740}},
      {"a picture narrower than the note: from its left",
       {0, 0, 120, 768},
       {0, 0, 100, 20},
       {0, 20, 156, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(core::NoteBoxUnder(c.label, kNote, c.picture), c.note);
  }
}

TEST(KeptMeasurementsTest, KeepsSixteenAndCopiesTheirLabelsOneALine) {
  core::KeptMeasurements kept;
  EXPECT_EQ(kept.ClipboardText(), "");
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(kept.Keep(Labelled(std::to_string(i) + " px")));
  }
  EXPECT_FALSE(kept.Keep(Labelled("16 px")));
  const std::string text = kept.ClipboardText();
  EXPECT_EQ(text.substr(0, 12), "0 px\n1 px\n2 ");
  EXPECT_EQ(text.substr(text.size() - 5), "15 px") << "no line after the last";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

}  // namespace

// ---- Modes: spacing, bounds, line, angle --------------------------------------------------

namespace {

TEST_F(MeasureToolTest, KeysOneToFourTabAndTheBarChooseTheModeWhichIsWrittenOnceChosen) {
  core::IniDocument untouched;
  tool.WriteSettings(untouched);
  EXPECT_FALSE(untouched.Read(core::kSettingsSection, core::kMeasureModeKey));
  const std::pair<char, core::MeasureMode> typed[] = {
      {'3', core::MeasureMode::kLine},    {'\t', core::MeasureMode::kAngle},
      {'\t', core::MeasureMode::kSpacing}, {'2', core::MeasureMode::kBounds},
      {'5', core::MeasureMode::kBounds},   {'4', core::MeasureMode::kAngle},
  };
  for (const auto& [c, mode] : typed) {
    tool.CharacterTyped(c);
    EXPECT_EQ(tool.Mode(), mode) << c;
  }
  // A click on the bar chooses too, and draws nothing.
  const Rect cell = tool.Bar().CellOf(core::MeasureMode::kLine);
  EXPECT_EQ(cell.top, 0) << "at the top";
  Click({cell.left + 1, cell.top + 1});
  EXPECT_EQ(tool.Mode(), core::MeasureMode::kLine);
  EXPECT_FALSE(tool.Current());
  core::IniDocument doc;
  tool.WriteSettings(doc);
  EXPECT_EQ(doc.Read(core::kSettingsSection, core::kMeasureModeKey), "line");
  // The next time it opens in that mode.
  FakeToolWindow other;
  core::MeasureToolModel next{other, other};
  next.ReadSettings(doc);
  EXPECT_EQ(next.Mode(), core::MeasureMode::kLine);
}

}  // namespace

namespace {

constexpr const char* kLineAcrossBox = "240.0 px \xC2\xB7 240 \xC3\x97 0 \xC2\xB7 0.0\xC2\xB0";

TEST_F(MeasureToolTest, ALineIsDrawnSnappedCopiedFromItsLabelKeptAndNudged) {
  tool.CharacterTyped('3');
  tool.CharacterTyped('\x03');
  EXPECT_TRUE(window.copied.empty()) << "no line yet: nothing to copy";
  EXPECT_EQ(NoteText(), "") << "... and no word of a copy";
  Drag({97, 70}, {343, 70});
  ASSERT_TRUE(tool.Current());
  EXPECT_EQ(Current().kind, MeasureKind::kLine);
  EXPECT_EQ(Current().text, kLineAcrossBox);
  // A click on the label copies it; with Shift it keeps it.
  const Point onLabel{Current().label.left + 2, Current().label.top + 2};
  Click(onLabel);
  EXPECT_EQ(window.copied, std::vector<std::string>{kLineAcrossBox});
  EXPECT_EQ(NoteText(), "Copied");
  Click(onLabel, {.shift = true});
  ASSERT_EQ(tool.Kept().Items().size(), 1u);
  // The arrow keys move the end last touched; the label follows.
  tool.KeyDown(Key::kRight, {.ctrl = true});
  tool.KeyDown(Key::kUp, {});
  EXPECT_EQ(Current().points[1], (Point{350, 69}));
  EXPECT_EQ(Current().text, "250.0 px \xC2\xB7 250 \xC3\x97 1 \xC2\xB7 0.2\xC2\xB0");
  EXPECT_TRUE(window.movedTo.empty()) << "the pointer stays where it is";
  // Kept ones of any mode are copied together.
  tool.CharacterTyped('1');
  Click(kInBox, {.shift = true});
  tool.CharacterTyped('\x03');
  EXPECT_EQ(window.copied.back(), std::string(kLineAcrossBox) + "\n" + kBoxLabel);
}

TEST_F(MeasureToolTest, AProtractorOfThreeClicksSaysItsAngleSupplementAndReflex) {
  tool.CharacterTyped('4');
  Click({50, 150});
  Click({150, 150});
  // The second arm follows the pointer, and the angle with it.
  tool.PointerMoved({150, 110});
  EXPECT_EQ(Current().text, "21.8\xC2\xB0");
  Click({50, 110});
  ASSERT_TRUE(tool.Current());
  EXPECT_EQ(Current().kind, MeasureKind::kAngle);
  EXPECT_EQ(Current().text, "90.0\xC2\xB0");
  EXPECT_EQ(Current().detail, "90.0\xC2\xB0 \xC2\xB7 270.0\xC2\xB0");
  // The label beside the arc, between the arms, up and right of the vertex.
  EXPECT_GT(Current().label.left, 50);
  EXPECT_LT(Current().label.bottom, 150);
  tool.CharacterTyped('\x03');
  EXPECT_EQ(window.copied.back(), "90.0\xC2\xB0 (90.0\xC2\xB0 \xC2\xB7 270.0\xC2\xB0)");
}

TEST_F(MeasureToolTest, InBoundsModeNoBeamsAndTheRectangleStandsUntilTheNextPress) {
  tool.CharacterTyped('2');
  EXPECT_FALSE(tool.Current());
  Drag({97, 47}, {342, 88});
  const Rect label = Current().label;
  tool.PointerMoved({10, 190});
  ASSERT_TRUE(tool.Current());
  EXPECT_EQ(Current().text, kBoxLabel);
  EXPECT_EQ(Current().label, label) << "the label stays by the rectangle";
  tool.LeftPressed({20, 190});
  EXPECT_FALSE(tool.Current());
}

// While a line or a protractor's arm is drawn a move repaints what changed of it (the stretches
// of the line that moved, the marks, the arc, the labels), not the rectangle it spans; and what
// that repaints is what a full paint shows.
TEST_F(MeasureToolTest, AFigureFollowingThePointerRepaintsOnlyWhatChanged) {
  struct Case {
    char mode;
    std::vector<Point> placed;
  } const cases[] = {{'3', {{5, 195}}}, {'4', {{5, 195}, {300, 190}}}};
  for (const Case& c : cases) {
    Open({kMonitor.left + kInBox.x, kInBox.y});
    tool.CharacterTyped(c.mode);
    for (const Point p : c.placed) Click(p);
    tool.PointerMoved({390, 120});
    testing_support::RasterCanvas shown(400, 200);
    tool.Paint(shown, {0, 0, 400, 200});
    window.invalidated.clear();
    tool.PointerMoved({392, 10}, {.shift = true});
    int64_t repainted = 0;
    for (const Rect& r : window.invalidated) {
      repainted += int64_t{r.Width()} * r.Height();
      shown.SetClip(r.left, r.top, r.right, r.bottom);
      shown.SetBrushColor(0x7F7F7F7F);
      shown.SetPenColor(0x7F7F7F7F);
      shown.Rectangle(r.left, r.top, r.right, r.bottom);
      tool.Paint(shown, r);
    }
    // Less than the rectangle the new line spans.
    EXPECT_LT(repainted, (392 - 5) * (195 - 10)) << c.mode;
    testing_support::RasterCanvas fresh(400, 200);
    tool.Paint(fresh, {0, 0, 400, 200});
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 400; ++x) {
        ASSERT_EQ(shown.At(x, y), fresh.At(x, y)) << c.mode << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
