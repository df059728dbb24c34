// The calibration dialog through the ruler's model: where it stands and what it shows, OK with
// lengths it takes and lengths it does not, the ruler resized, moved, flipped and hidden while
// it is open, its unit choice, Reset, and what reaches the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ruler/ruler_model.h"
#include "tests/unit/support/fake_ruler_window.h"

namespace {

using core::CalibrationInput;
using core::LengthUnit;
using core::Point;
using testing_support::FakeRulerWindow;
using testing_support::File;
using testing_support::Ini;
using testing_support::MenuItem;
using testing_support::SavedLines;
using testing_support::StartAt100;

const int32_t kCalibrateItem = MenuItem(core::Command::kCalibrate);

// Holds for a ruler 500 pixels long with centimetres chosen. The lower limit, 1.27 cm, is half an
// inch and so 1000 pixels per inch; the upper, 25.4 cm, is ten inches and so 50 pixels per inch.
const char* const kNotANumberInCm =
    "Type a number between 1.27 and 25.4 cm, or a number and its unit (mm, cm or in).";

std::string Readout(FakeRulerWindow& w) {
  return w.lblMeasure.Caption();
}

// A ruler 500 long at (100, `top`) in centimetres on a monitor that reports nothing (96 pixels
// per inch), with the dialog opened from the menu; `lines` follow Unit=cm in the file.
FakeRulerWindow& Open(FakeRulerWindow& w, std::vector<std::string> lines = {}, int32_t top = 200) {
  // Put in front of the caller's lines, so that these can go on with [Global] or start a section
  // of their own.
  lines.insert(lines.begin(), {"[Global]", "Left=100", "Top=" + std::to_string(top), "Unit=cm"});
  w.file = File(Ini(lines));
  w.Create();
  w.model().MenuItemChosen(kCalibrateItem);
  return w;
}

// Closes the ruler and gives the saved file's lines from [Calibration] on: none without it.
std::vector<std::string> SavedCalibrations(FakeRulerWindow& w) {
  // As this ends the ruler's run, a test reads the dialog and the readout before it calls here.
  const std::vector<std::string> lines = SavedLines(w, "");
  // Without the heading find returns end(), and the range from end() to end() is an empty list.
  return {std::find(lines.begin(), lines.end(), "[Calibration]"), lines.end()};
}

std::string Prompt(int32_t pixels) {
  return "The ruler is " + std::to_string(pixels) + " pixels long. How long is it on a real ruler?";
}

TEST(RulerModelCalibration, TheDialogOpensBesideTheRulerWithWhatTheRulerReadsNow) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // after Left and Top
    core::CalibrationView view;
    Point place;  // the dialog is 360 x 200
  };
  // Without a calibration 96 pixels make an inch: 500 / 96 = 5.21 in, or 13.23 cm, and 305 pixels
  // are 8.07 cm. TEST-1=5000 turns the same 500 pixels into 10 cm, so the key counts pixels per
  // metre. The dialog keeps 8 pixels from the ruler: below it at 200 + 60 + 8 = 268, or right of a
  // vertical one at 100 + 110 + 8 = 218.
  const Case cases[] = {
      {"in centimetres",
       {"Unit=cm"},
       {Prompt(500), "13.23", LengthUnit::kCentimeters, "", false},
       {100, 268}},
      {"in inches", {"Unit=in"}, {Prompt(500), "5.21", LengthUnit::kInches, "", false}, {100, 268}},
      {"in pixels, centimetres",
       {},
       {Prompt(500), "13.23", LengthUnit::kCentimeters, "", false},
       {100, 268}},
      {"a calibrated monitor: by its calibration, and Reset takes it back",
       {"Unit=cm", "[Calibration]", "TEST-1=5000"},
       {Prompt(500), "10", LengthUnit::kCentimeters, "", true},
       {100, 268}},
      {"right of a vertical ruler",
       {"Direction=1", "Height=305"},
       {Prompt(305), "8.07", LengthUnit::kCentimeters, "", false},
       {218, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    StartAt100(w, c.lines);
    // Checked before the menu choice, so that the dialog seen afterwards can only have come from
    // that choice.
    EXPECT_FALSE(w.calibration.visible);
    w.model().MenuItemChosen(kCalibrateItem);
    EXPECT_EQ(w.calibration.view, c.view);
    EXPECT_TRUE(w.calibration.visible);
    EXPECT_EQ(w.calibration.place, c.place);
    EXPECT_EQ(w.calibration.activations, 1);
  }
}

TEST(RulerModelCalibration, OkTakesAPlausibleLengthAndStaysOpenOnAnyOtherSayingWhatItTakes) {
  struct Case {
    const char* typed;
    // Counts only when no unit is typed: "3,37 in" is read as inches although millimetres are
    // chosen, and a comma does as well as a point.
    LengthUnit chosen;
    const char* message;  // empty: taken, and the dialog closed
    const char* readout;
    std::vector<std::string> calibration;
  };
  // 500 pixels over 0.0856 m is 5841.1, saved as a whole number. 3.37 in is 85.598 mm and rounds
  // to the same 5841.
  const std::vector<std::string> card = {"[Calibration]", "TEST-1=5841"};
  // The refused rows fail in two ways. An empty field and a number with two units cannot be read
  // at all; 0.5 can be read but is below 1.27 cm, so its message repeats the length and names the
  // limits.
  const Case cases[] = {
      // A credit card's 85.60 mm.
      {"8.56", LengthUnit::kCentimeters, "", "8.6 cm", card},
      {"85.6 mm", LengthUnit::kCentimeters, "", "8.6 cm", card},
      {"3,37 in", LengthUnit::kMillimeters, "", "8.6 cm", card},
      {"85.6", LengthUnit::kMillimeters, "", "8.6 cm", card},
      {"", LengthUnit::kCentimeters, kNotANumberInCm, "13.2 cm", {}},
      {"85.6 mm cm", LengthUnit::kCentimeters, kNotANumberInCm, "13.2 cm", {}},
      {"0.5",
       LengthUnit::kCentimeters,
       "On any screen a ruler 500 pixels long is between 1.27 and 25.4 cm long, not 0.5 cm.",
       "13.2 cm",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    FakeRulerWindow w;
    Open(w);
    w.TypeInCalibration(c.typed);
    w.calibration.unit = c.chosen;
    w.PressInCalibration(CalibrationInput::kAccept);
    const bool taken = std::string(c.message).empty();
    EXPECT_EQ(w.calibration.visible, !taken);
    if (!taken) {
      EXPECT_EQ(w.calibration.view->message, c.message);
      EXPECT_EQ(w.calibration.text, c.typed) << "what was typed stays to be mended";
      EXPECT_EQ(w.calibration.activations, 2) << "the field selected again";
    }
    // After a refusal the old readout and a file without a [Calibration] section show that nothing
    // was applied in part.
    EXPECT_EQ(Readout(w), c.readout);
    EXPECT_TRUE(w.errors.empty());
    EXPECT_EQ(SavedCalibrations(w), c.calibration);
  }
}

TEST(RulerModelCalibration, AfterAFaultTheNextLengthIsTaken) {
  FakeRulerWindow w;
  Open(w);
  w.TypeInCalibration("abc");
  w.PressInCalibration(CalibrationInput::kAccept);
  // Stops here if the dialog has closed, because a second OK would then be ignored and the checks
  // below would mislead.
  ASSERT_TRUE(w.calibration.visible);
  w.TypeInCalibration("10");
  w.PressInCalibration(CalibrationInput::kAccept);
  EXPECT_FALSE(w.calibration.visible);
  EXPECT_EQ(Readout(w), "10.0 cm");
}

// The ruler takes its keys while the dialog is open, and the dialog follows it.
TEST(RulerModelCalibration, TheDialogFollowsTheRulersLengthPlaceAndOrientation) {
  struct Step {
    const char* what;
    void (*act)(FakeRulerWindow&);
    // Null where the step leaves the length alone; the prompt is then not compared.
    const char* prompt;
    const char* field;
    Point place;
  };
  // One window goes through all the steps, so each starts from what the last one left and their
  // order matters. B puts the ruler's top at 1040 - 60 = 980, which leaves no room below, so the
  // dialog goes above it: 980 - 200 - 8 = 772. After F its left is 101 + 110 + 8 = 219, and its
  // top is held at 1040 - 200 = 840 instead of the ruler's 980, to keep it inside the work area.
  const Step steps[] = {
      {"Shift+Right: one pixel longer, the field with it",
       [](FakeRulerWindow& w) { w.model().KeyDown(core::Key::kRight, {.shift = true}); },
       "The ruler is 501 pixels long. How long is it on a real ruler?",
       "13.26",
       {100, 268}},
      {"the user types: the field is theirs",
       [](FakeRulerWindow& w) { w.TypeInCalibration("8.5"); },
       nullptr,
       "8.5",
       {100, 268}},
      {"Ctrl+Shift+Right: ten longer",
       [](FakeRulerWindow& w) {
         w.model().KeyDown(core::Key::kRight, {.shift = true, .ctrl = true});
       },
       "The ruler is 511 pixels long. How long is it on a real ruler?",
       "8.5",
       {100, 268}},
      {"Right: moved, the dialog with it",
       [](FakeRulerWindow& w) { w.model().KeyDown(core::Key::kRight, {}); },
       nullptr,
       "8.5",
       {101, 268}},
      {"B: to the work area's bottom, the dialog above",
       [](FakeRulerWindow& w) { w.model().CharacterTyped('b'); },
       nullptr,
       "8.5",
       {101, 772}},
      {"F: vertical, 305 long, the dialog on its right",
       [](FakeRulerWindow& w) { w.model().CharacterTyped('f'); },
       "The ruler is 305 pixels long. How long is it on a real ruler?",
       "8.5",
       {219, 840}},
  };
  FakeRulerWindow w;
  Open(w);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(w);
    if (s.prompt) {
      EXPECT_EQ(w.calibration.view->prompt, s.prompt);
    }
    EXPECT_EQ(w.calibration.text, s.field);
    EXPECT_EQ(w.calibration.place, s.place);
    EXPECT_TRUE(w.calibration.visible);
    EXPECT_EQ(w.calibration.activations, 1) << "following the ruler takes no focus from it";
  }
}

TEST(RulerModelCalibration, OnAnotherMonitorTheDialogSpeaksOfThatOne) {
  FakeRulerWindow w;
  Open(w, {"[Calibration]", "TEST-1=5000"});
  EXPECT_TRUE(w.calibration.view->resetEnabled);
  // This only changes what the window reports; the model takes it up in Moved(), so the assignment
  // must come first. TEST-2 has no key in the file, which is why Reset goes grey and the field
  // falls back from 10 to 13.23.
  w.monitor = {"TEST-2", 1.0, 0};
  w.model().Moved();
  EXPECT_FALSE(w.calibration.view->resetEnabled);
  EXPECT_EQ(w.calibration.text, "13.23");
  // OK calibrates the monitor that holds the ruler now.
  w.TypeInCalibration("20");
  w.PressInCalibration(CalibrationInput::kAccept);
  // 500 pixels over 20 cm make 2500 per metre, saved under the new monitor's name while the first
  // monitor's key stays as it was.
  const std::vector<std::string> lines = SavedLines(w, "TEST-");
  EXPECT_EQ(lines, (std::vector<std::string>{"TEST-1=5000", "TEST-2=2500"}));
}

TEST(RulerModelCalibration, TheFieldFollowsTheUnitUntilTheUserTypes) {
  FakeRulerWindow w;
  Open(w);
  // The field is worked out again from the pixels, not from the text shown: 500 pixels are 13.229
  // cm and so 132.3 mm.
  w.ChooseCalibrationUnit(LengthUnit::kMillimeters);
  EXPECT_EQ(w.calibration.text, "132.3");
  w.ChooseCalibrationUnit(LengthUnit::kInches);
  EXPECT_EQ(w.calibration.text, "5.21");
  // What the user typed means the unit they choose next.
  w.TypeInCalibration("3.37");
  w.ChooseCalibrationUnit(LengthUnit::kMillimeters);
  EXPECT_EQ(w.calibration.text, "3.37");
  // A fault said in one unit goes with it.
  w.PressInCalibration(CalibrationInput::kAccept);
  // 3.37 mm is far below the 12.7 mm that 500 pixels must measure at least, so this OK is refused.
  // Read as inches the same text is 85.6 mm and is taken.
  EXPECT_NE(w.calibration.view->message, "");
  w.ChooseCalibrationUnit(LengthUnit::kInches);
  EXPECT_EQ(w.calibration.view->message, "");
  w.PressInCalibration(CalibrationInput::kAccept);
  EXPECT_FALSE(w.calibration.visible);
  EXPECT_EQ(Readout(w), "8.6 cm");
}

TEST(RulerModelCalibration, OpenedAgainItComesToTheFrontAsItWasLeft) {
  FakeRulerWindow w;
  Open(w);
  w.TypeInCalibration("8.5");
  // With the dialog already open, the menu item only activates it once more; filling the field
  // anew would lose the 8.5.
  w.model().MenuItemChosen(kCalibrateItem);
  EXPECT_EQ(w.calibration.activations, 2);
  EXPECT_EQ(w.calibration.text, "8.5");
  // Cancel forgets it: the next opening starts from the ruler again.
  w.PressInCalibration(CalibrationInput::kCancel);
  EXPECT_FALSE(w.calibration.visible);
  EXPECT_EQ(Readout(w), "13.2 cm");
  w.model().MenuItemChosen(kCalibrateItem);
  EXPECT_EQ(w.calibration.text, "13.23");
}

TEST(RulerModelCalibration, TheDialogHidesWithTheRulerAndComesBackWithIt) {
  FakeRulerWindow w;
  Open(w);
  w.TypeInCalibration("8.5");
  // Esc hides the ruler without ending its run, so the dialog counts as open all along and what
  // was typed is still there when the ruler returns.
  w.model().KeyDown(core::Key::kEscape, {});
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(w.calibration.visible);
  // Its own size changing meanwhile shows nothing.
  w.PressInCalibration(CalibrationInput::kResized);
  EXPECT_FALSE(w.calibration.visible);
  w.model().ShowFromTray();
  EXPECT_TRUE(w.calibration.visible);
  EXPECT_EQ(w.calibration.text, "8.5");
  EXPECT_EQ(w.calibration.place, (Point{100, 268}));
}

TEST(RulerModelCalibration, ItsOwnNewSizePlacesItAnew) {
  FakeRulerWindow w;
  Open(w, {}, 700);
  // 700 + 60 + 8 = 768, and the dialog's 200 pixels end at 968, still inside the work area's 1040.
  EXPECT_EQ(w.calibration.place, (Point{100, 768}));
  // The window manager's frame arrives: no longer room below.
  w.calibration.size = {380, 300};
  // Below the ruler it would now end at 768 + 300 = 1068, past 1040, so it moves above: 700 - 300
  // - 8 = 392.
  w.PressInCalibration(CalibrationInput::kResized);
  EXPECT_EQ(w.calibration.place, (Point{100, 392}));
}

// Whatever comes from a dialog that is no longer open does nothing.
TEST(RulerModelCalibration, InputsOfAClosedDialogDoNothing) {
  FakeRulerWindow w;
  StartAt100(w, {"Unit=cm"});
  // A length that OK would take from an open dialog, so a readout still at 13.2 cm means the input
  // was ignored and not merely refused.
  w.TypeInCalibration("10");
  for (const CalibrationInput input :
       {CalibrationInput::kAccept, CalibrationInput::kReset, CalibrationInput::kUnitChosen,
        CalibrationInput::kCancel, CalibrationInput::kResized}) {
    w.PressInCalibration(input);
  }
  w.model().Run(core::Command::kCalibrate, 99);
  EXPECT_FALSE(w.calibration.visible);
  EXPECT_EQ(Readout(w), "13.2 cm");
  EXPECT_TRUE(w.errors.empty());
}

TEST(RulerModelCalibration, ResetTakesOutThisMonitorsKeyAndNothingElse) {
  FakeRulerWindow w;
  // The monitor's key stands among another monitor's key, comments, an empty line and a later
  // section, all of which must come back in the same order.
  Open(w, {"[Calibration]", "; by hand", "OTHER-9=4000", "; this one", "TEST-1=5000", "", "[Later]",
           "Keep=1"});
  EXPECT_EQ(Readout(w), "10.0 cm");
  w.PressInCalibration(CalibrationInput::kReset);
  EXPECT_FALSE(w.calibration.visible);
  EXPECT_EQ(Readout(w), "13.2 cm");
  // Reset has closed the dialog, so it is opened again to see that with the key gone there is
  // nothing left to reset.
  w.model().MenuItemChosen(kCalibrateItem);
  EXPECT_FALSE(w.calibration.view->resetEnabled);
  w.PressInCalibration(CalibrationInput::kCancel);
  EXPECT_EQ(SavedCalibrations(w),
            (std::vector<std::string>{"[Calibration]", "; by hand", "OTHER-9=4000", "; this one",
                                      "", "[Later]", "Keep=1"}));
}

TEST(RulerModelCalibration, ACalibrationMadeAndTakenBackLeavesNoKey) {
  struct Case {
    const char* name;
    std::vector<CalibrationInput> after;  // after OK with 10 cm, each in a freshly opened dialog
    std::vector<std::string> saved;
  };
  // The file starts without a [Calibration] section, so a reset must take out the heading as well
  // as the key. In the test above the heading stays, as the section holds other lines.
  const Case cases[] = {
      {"made", {}, {"[Calibration]", "TEST-1=5000"}},
      {"made, reset", {CalibrationInput::kReset}, {}},
      {"made, reset, made again",
       {CalibrationInput::kReset, CalibrationInput::kAccept},
       {"[Calibration]", "TEST-1=5000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRulerWindow w;
    Open(w);
    w.TypeInCalibration("10");
    w.PressInCalibration(CalibrationInput::kAccept);
    for (const CalibrationInput input : c.after) {
      // OK and Reset both close the dialog, and a closed dialog ignores its inputs, so it is
      // opened anew for each.
      w.model().MenuItemChosen(kCalibrateItem);
      // Only OK uses the text; before Reset it shows that a typed length is not saved along the
      // way.
      w.TypeInCalibration("10");
      w.PressInCalibration(input);
    }
    EXPECT_EQ(SavedCalibrations(w), c.saved);
  }
}

// With no calibration made or taken back, the file is what it would be had the dialog never
// opened, and the ruler's close is the only thing that takes the dialog away.
TEST(RulerModelCalibration, ADialogLeftWithoutOkOrResetChangesNothingInTheFile) {
  const std::vector<std::string> lines = {"[Calibration]", "TEST-1=5000"};
  FakeRulerWindow untouched;
  // Has the place, unit and calibration that Open writes below, so a difference between the saved
  // files can only come from the dialog.
  StartAt100(untouched, {"Unit=cm", lines[0], lines[1]});
  const std::vector<std::string> expected = SavedLines(untouched, "");
  // Cancel closes the dialog, while kOpen leaves it standing, so in the second round the ruler
  // closes with the dialog still open.
  for (const CalibrationInput last : {CalibrationInput::kCancel, CalibrationInput::kOpen}) {
    FakeRulerWindow w;
    Open(w, lines);
    w.ChooseCalibrationUnit(LengthUnit::kMillimeters);
    // If this were taken the file would say 2500 instead of 5000, so the comparison would notice
    // it.
    w.TypeInCalibration("20");
    w.PressInCalibration(last);
    EXPECT_EQ(SavedLines(w, ""), expected);
  }
}

}  // namespace
