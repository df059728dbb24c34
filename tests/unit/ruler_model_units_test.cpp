// The ruler's units through its model: the U key and the menu, the readout, the settings file
// and a ruler moving between monitors (the calibration dialog: ruler_model_calibration_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::Rect;
using core::Unit;
using testing_support::FakeRulerWindow;
using testing_support::File;
using testing_support::Ini;
using testing_support::Lines;
using testing_support::MenuItem;
using testing_support::TopLevelChecks;

// Unit items have consecutive ids in the numeric order of Unit, so adding a unit's value gives its
// item: + 0 is pixels, + 2 is centimetres.
const int32_t kFirstUnitItem = MenuItem(core::Command::kChooseUnit);

std::string Readout(FakeRulerWindow& w) {
  return w.lblMeasure.Caption();
}

// True only if a single invalidated rectangle equals the whole client area from 0,0; several
// partial ones that cover it together don't count. The list accumulates, so clear it before the
// step under test.
bool RepaintsAll(FakeRulerWindow& w) {
  const Rect all{0, 0, w.Bounds().Width(), w.Bounds().Height()};
  for (const Rect& r : w.invalidated) {
    if (r == all) return true;
  }
  return false;
}

// A ruler 500 long on a monitor that reports nothing: 96 pixels per inch.
TEST(RulerModelUnits, TheUKeyStepsThroughTheUnitsAndChecksEach) {
  FakeRulerWindow w;
  // Affects the logical pixels alone: 500 / 1.25 = 400 lpx, while the physical units still use 96
  // per inch.
  w.monitor.scale = 1.25;
  core::RulerModel& m = w.Create();
  // In key order, starting after pixels: 500 / 96 = 5.21 in, times 2.54 is 13.2 cm, times 72 is
  // 375 pt. The fifth unit, percent, shows the length in px, and the sixth press is back at plain
  // pixels.
  const std::vector<std::string> readouts = {"400 lpx", "13.2 cm", "5.21 in",
                                             "375 pt",  "500 px",  "500"};
  for (size_t i = 0; i < readouts.size(); ++i) {
    w.invalidated.clear();
    // Alternates the case, so both letters have to step the unit.
    m.CharacterTyped(i % 2 ? 'u' : 'U');
    // The ruler starts at index 0 and the key has already acted, hence i + 1; the modulo brings
    // the last press (i = 5) back to index 0.
    const auto unit = static_cast<int32_t>(core::kAllUnits[(i + 1) % readouts.size()]);
    EXPECT_EQ(static_cast<int32_t>(m.CurrentUnit()), unit);
    EXPECT_EQ(Readout(w), readouts[i]);
    EXPECT_TRUE(RepaintsAll(w)) << readouts[i];
    EXPECT_TRUE(m.Menu().Item(kFirstUnitItem + unit).checked) << readouts[i];
    EXPECT_EQ(TopLevelChecks(m).size(), 3u) << "one unit, one orientation, one style";
  }
}

TEST(RulerModelUnits, TheMenuChoosesAUnitAndTheCheckedOneChangesNothing) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  m.MenuItemChosen(kFirstUnitItem + 2);
  EXPECT_EQ(m.CurrentUnit(), Unit::kCentimeters);
  EXPECT_EQ(Readout(w), "13.2 cm");
  // Drops what the first choice invalidated, so the list stays empty only if choosing the checked
  // unit again repaints nothing.
  w.invalidated.clear();
  m.MenuItemChosen(kFirstUnitItem + 2);
  EXPECT_TRUE(w.invalidated.empty());
  EXPECT_TRUE(m.Menu().Item(kFirstUnitItem + 2).checked);
  m.MenuItemChosen(kFirstUnitItem);
  EXPECT_EQ(Readout(w), "500");
}

// The new key goes into the file once the user chose a unit, and only then.
TEST(RulerModelUnits, TheUnitIsKeptInTheSettingsFile) {
  struct Case {
    const char* name;
    std::vector<std::string> file;
    std::string keys;
    Unit startsIn;
    std::vector<std::string> written;  // the [Global] lines after Direction
  };
  // Six presses end on the starting unit yet still write Unit=px: having chosen counts, not
  // whether the value differs. An unknown unit steps as pixels would, so one press gives lpx and
  // replaces the old line.
  const Case cases[] = {
      {"untouched, no key", {"[Global]"}, "", Unit::kPixels, {}},
      {"stepped to centimetres", {"[Global]"}, "uu", Unit::kPixels, {"Unit=cm"}},
      {"stepped back to pixels", {"[Global]"}, "uuuuuu", Unit::kPixels, {"Unit=px"}},
      {"read from the file", {"[Global]", "Unit=pt"}, "", Unit::kPoints, {}},
      {"a unit no one knows reads as pixels and stays as written",
       {"[Global]", "Unit=furlong"},
       "",
       Unit::kPixels,
       {}},
      {"a unit no one knows, then U",
       {"[Global]", "Unit=furlong"},
       "u",
       Unit::kPixels,
       {"Unit=lpx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    w.file = File(Ini(c.file));
    core::RulerModel& m = w.Create();
    EXPECT_EQ(m.CurrentUnit(), c.startsIn);
    EXPECT_TRUE(m.Menu().Item(kFirstUnitItem + static_cast<int32_t>(c.startsIn)).checked);
    for (char k : c.keys) m.CharacterTyped(k);
    // Exit comes before the file is read back, so the settings have been saved by then.
    m.Run(core::Command::kExit);
    std::vector<std::string> lines = Lines(w.file.bytes);
    // Collects each Unit line, so a new line added beside the old one, rather than replacing it,
    // fails the comparison.
    std::vector<std::string> unitLines;
    for (const std::string& l : lines) {
      if (l.rfind("Unit=", 0) == 0) unitLines.push_back(l);
    }
    // With nothing in written, the Unit line of the input file, if it has one, must come back
    // unchanged.
    std::vector<std::string> expected = c.written;
    for (const std::string& l : c.file) {
      if (l.rfind("Unit=", 0) == 0 && expected.empty()) expected.push_back(l);
    }
    EXPECT_EQ(unitLines, expected);
  }
}

TEST(RulerModelUnits, ACalibrationInTheFileMeasuresItsMonitorOnly) {
  for (const char* monitor : {"TEST-1", "TEST-2"}) {
    FakeRulerWindow w;
    w.monitor.id = monitor;
    w.file = File(Ini({"[Global]", "Unit=cm", "[Calibration]", "TEST-1=5000", "TEST-2=junk"}));
    w.Create();
    // 5000 works out at 50 pixels per centimetre, so 500 pixels read 10.0 cm. The unreadable entry
    // for TEST-2 is ignored and 96 per inch applies.
    EXPECT_EQ(Readout(w), std::string(monitor) == "TEST-1" ? "10.0 cm" : "13.2 cm");
  }
}

// Two monitors side by side: the scale is graduated anew when the ruler crosses to the other.
TEST(RulerModelUnits, MovingToAnotherMonitorGraduatesAnew) {
  FakeRulerWindow w;
  // 1024 / 0.271 is about 3779; taken as pixels per metre, that makes 500 / 37.79 = 13.2 cm.
  w.monitor = {"LEFT", 1.0, 1024 / 0.271};
  w.file = File(Ini({"[Global]", "Unit=cm", "[Calibration]", "RIGHT=5000"}));
  core::RulerModel& m = w.Create();
  EXPECT_EQ(Readout(w), "13.2 cm");
  w.Repaint();
  w.invalidated.clear();
  m.Moved();  // still on the same monitor
  EXPECT_TRUE(w.invalidated.empty());
  // This monitor reports 0, so the 10.0 cm below comes from its calibration entry, and the scale
  // of 2.0 doesn't alter it.
  w.monitor = {"RIGHT", 2.0, 0};
  m.Moved();
  EXPECT_EQ(Readout(w), "10.0 cm");
  EXPECT_TRUE(RepaintsAll(w));
}

// Creation, a move, a length change and a repaint must all pass without a query to the monitor, as
// pixels need no physical size.
TEST(RulerModelUnits, InPixelsTheMonitorIsNeverAsked) {
  FakeRulerWindow w;
  core::RulerModel& m = w.Create();
  m.Moved();
  m.KeyDown(core::Key::kRight, {.shift = true});
  w.Repaint();
  EXPECT_EQ(w.monitorAsks, 0);
}

// Percent marks are fractions of the length, so one more pixel shifts marks along the whole ruler:
// 50% goes from 250 to 250.5. Repainting just the added end would leave old marks behind.
TEST(RulerModelUnits, InPercentALengthChangeRepaintsTheWholeFace) {
  FakeRulerWindow w;
  w.file = File(Ini({"[Global]", "Unit=%"}));
  core::RulerModel& m = w.Create();
  w.invalidated.clear();
  m.KeyDown(core::Key::kRight, {.shift = true});
  EXPECT_EQ(Readout(w), "501 px");
  EXPECT_TRUE(RepaintsAll(w));
}

}  // namespace
