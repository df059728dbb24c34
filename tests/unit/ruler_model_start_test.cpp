// The ruler's model from start to close: the settings file read and written, and the menu as made.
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

// --- Start ---------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  FileBytes file;
  Rect primaryWorkArea;
  // Where the ruler stands after start-up. The short side is fixed by the orientation: 60 high
  // when horizontal, 110 wide when vertical.
  Rect bounds;
  // The value after the file's number is cut to a byte: 257 becomes 1, which is vertical, and -1
  // becomes 255, which is neither named direction but is laid out vertically.
  core::TRulerDirection direction;
  // The remembered lengths of both orientations, of which the bounds show one: a horizontal start
  // is 500 wide and still holds 305 for a later flip. The style index is kept as read, so 7 stays
  // 7 although its colours and check come from the first style.
  int32_t rulerWidth, rulerHeight, styleIndex;
  std::vector<int32_t> checked;
};

// Centring uses the loaded 600 x 60 before the stored length is applied: (1920 - 600) / 2 = 660
// and (1040 - 60) / 2 = 490. A work area starting at y 30 and 1050 high gives 30 + (1050 - 60) / 2
// = 525, and one starting at x 60 gives 60 + (1860 - 600) / 2 = 690. The vertical rows without a
// stored place get 660 and 490 too, so the direction does not enter into it.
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
    // The file and the work area have to be in place before Create(), because start-up reads both
    // there.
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
    // Looked up through StyleForIndex because an index from the file may lie outside the table, as
    // 7 does with four styles; indexing Styles() directly would read past its end.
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
  // Positions count submenu items as well as the items that open them, so an entry inserted
  // anywhere shifts the positions of those after it.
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
                                                "  Snap to Edges",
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
                                                "Measure...",
                                                "-",
                                                "About",
                                                "Minimize To TrayBar",
                                                "Exit"}));
  // kChooseStyle names no style, so the tag has to tell which one is meant. It is the index in the
  // style table: Gray Style is the third of four, hence 2.
  EXPECT_EQ(m.CommandAt(kGrayStyle), core::Command::kChooseStyle);
  EXPECT_EQ(m.Menu().Item(kGrayStyle).tag, 2);
  EXPECT_EQ(m.CommandAt(kExitItem), core::Command::kExit);
}

// --- Close and the settings file -----------------------------------------------------------

struct CloseCase {
  const char* name;
  FileBytes file;
  std::function<void(FakeRulerWindow&)> before;  // what the user does first
  bool replaceSucceeds;
  bool closes;
  std::string written;  // the file's bytes after the close
};

// Missing keys are added at the end of the [Global] section and present ones are changed where
// they stand. With Width=300 in the file, Left is still 660, because centring works from the
// loaded 600 wide ruler.
TEST(RulerModelClose, WritesTheSettingsAllOrNothing) {
  const auto nothing = [](FakeRulerWindow&) {};
  const std::string foreign =
      Ini({"; mine", "[Global]", "Width=300", "Other=x", "", "[Keep]", "A=1"});
  // The accented letters are given as UTF-8 and re-encoded as UTF-16LE; the saved file must keep
  // both that encoding and the foreign note.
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
         // Shift+Ctrl+Down lengthens the vertical ruler from 305 to 315. The save takes that live
         // height, while Width stays the remembered 500 rather than the 110 the window is wide.
         w.model().KeyDown(core::Key::kDown, {true, true});
       },
       true, true,
       Ini({"[Global]", "Left=100", "Top=200", "Direction=1", "Style=0", "Width=500",
            "Height=315"})},
      {"an unnamed direction byte is kept and no live length stored",
       File(Ini({"[Global]", "Direction=-1", "Height=400"})),
       [](FakeRulerWindow& w) {
         // Direction 255 is neither horizontal nor vertical by name, so the live 450 goes into
         // neither length key: Height stays 400 in the file, and the -1 is written back as 255.
         const Rect b = w.Bounds();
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
    // The line lists are compared first because a mismatch there is readable in the output; the
    // byte comparison after it also covers encoding and line ends.
    EXPECT_EQ(Lines(w.file.bytes), Lines(c.written));
    EXPECT_EQ(w.file.bytes, c.written);
    if (c.closes) {
      EXPECT_TRUE(w.errors.empty());
    } else {
      EXPECT_EQ(w.errors,
                (std::vector<std::string>{"Unable to write to C:\\Spanlet\\options.ini."}));
      // Counts replacements that went through. It is 0 when the replace fails and also for the
      // unreadable file, where replacing would have succeeded: settings that could not be read
      // must not be overwritten.
      EXPECT_EQ(w.replacements, 0);
      EXPECT_TRUE(w.visible) << "the ruler stays open";
    }
  }
}

// A failed save refuses the close but leaves the model running: the Right key moves the ruler from
// 660 to 661, and the second close gathers the settings anew, so the line after [Global] and Style
// holds the new place. The single error comes from the first attempt.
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

// EndSession() saves the same settings as a close, but a write that fails must leave the error
// list empty, where a refused close adds a message.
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

}  // namespace
