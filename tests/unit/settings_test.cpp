/*
 * Checks how the ruler's settings are read from the [Global] section of an INI document and
 * written back to it. ReadSettings takes the document and the screen's measures, and each key that
 * is absent or unreadable gets its own default, the position being worked out from the work area.
 * WriteSettings changes the document in place, and Serialize then shows the exact bytes a file
 * would hold. Several tests chain the two, because what is saved must be what the next read finds.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace core {
namespace {

// A 1920 x 1040 work area and the 600 x 60 window of the form resource.
constexpr SettingsDefaultsInput kTypicalScreen{1920, 1040, 600, 60};

// The header and six keys in the order WriteSettings adds them to an empty document. Left and Top
// are the defaults for kTypicalScreen: (1920 - 600) / 2 = 660 and (1040 - 60) / 2 = 490.
constexpr const char* kFirstRunFile =
    "[Global]\r\n"
    "Style=0\r\n"
    "Left=660\r\n"
    "Top=490\r\n"
    "Width=500\r\n"
    "Height=305\r\n"
    "Direction=0\r\n";

TEST(ReadSettingsTest, MissingFileGivesDefaultsCentredInWorkArea) {
  const Settings s = ReadSettings(IniDocument(), kTypicalScreen);
  // The values stand in the order style, left, top, width, height, direction. The extra
  // parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(s, (Settings{0, 660, 490, 500, 305, 0}));
}

// The default is the work area's corner plus half the space left over, so 30 + (1050 - 60) / 2 =
// 525. A window larger than the area gives a negative rest: -101 / 2 must be -50, where rounding
// down would give -51. INT_MAX - INT_MIN is 4294967295, so the difference needs more than 32 bits
// before it is halved.
TEST(ReadSettingsTest, PositionDefaultHalvesTowardZero) {
  struct {
    SettingsDefaultsInput in;
    int32_t left, top;
  } cases[] = {
      {{1920, 1040, 600, 60}, 660, 490},
      {{1921, 1041, 600, 60}, 660, 490},  // odd remainder dropped
      {{499, 0, 600, 1}, -50, 0},         // (-101) / 2 and (-1) / 2
      {{0, 0, 0, 0}, 0, 0},
      {{INT_MAX, INT_MIN, INT_MIN, INT_MAX}, INT_MAX, -INT_MAX},  // no overflow on the way
      // Measured from the work area's corner: a taskbar along the top, then along the left.
      {{1920, 1050, 600, 60, 0, 30}, 660, 525},
      {{1860, 1080, 600, 60, 60, 0}, 690, 510},
  };
  for (const auto& c : cases) {
    const Settings s = ReadSettings(IniDocument(), c.in);
    EXPECT_EQ(s.left, c.left) << c.in.workAreaWidth << " - " << c.in.windowWidth;
    EXPECT_EQ(s.top, c.top) << c.in.workAreaHeight << " - " << c.in.windowHeight;
  }
}

// Width=7 belongs to [Other] and must not be taken for the ruler's width.
TEST(ReadSettingsTest, SectionWithoutKeysGivesDefaults) {
  const Settings s =
      ReadSettings(IniDocument::Parse("[Global]\r\n[Other]\r\nWidth=7\r\n"), kTypicalScreen);
  EXPECT_EQ(s, (Settings{0, 660, 490, 500, 305, 0}));
}

// Left is no number, Height is empty and Width is absent, so these three get defaults while the
// readable keys beside them keep their values.
TEST(ReadSettingsTest, EachKeyFallsBackOnItsOwn) {
  const IniDocument doc =
      IniDocument::Parse("[Global]\r\nStyle=2\r\nLeft=abc\r\nTop=-7\r\nHeight=\r\nDirection=1\r\n");
  EXPECT_EQ(ReadSettings(doc, kTypicalScreen), (Settings{2, 660, -7, 500, 305, 1}));
}

// Section and key names match in any case and with blanks around them, and quotes around a value
// are dropped. The first width counts, so the result is 1 and not 2. Height stays 305, since one
// line is commented out and the other is in a second [GLOBAL] section, which is not read.
TEST(ReadSettingsTest, FileAsAHandEditorLeavesIt) {
  const IniDocument doc = IniDocument::Parse(
      "\xEF\xBB\xBF; Spanlet\n"
      "[ global ]\n"
      "  style = 3 \n"
      "LEFT='-20'\n"
      "Top=\"0x10\"\n"
      "width=1\n"
      "Width=2\n"
      ";Height=1\n"
      "[GLOBAL]\n"
      "Height=99\n");
  EXPECT_EQ(ReadSettings(doc, kTypicalScreen), (Settings{3, -20, 16, 1, 305, 0}));
}

struct ValueCase {
  std::string key;
  std::string text;
  // A pointer to member, so that one test body can check whichever int32_t field the case names.
  int32_t Settings::*field;
  int32_t expected;
};

// Test names carry this text, so long values are shown by their length.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.key << "=";
  // The value of 2048 digits is the one case above this limit.
  if (c.text.size() > 40) {
    *os << c.text.size() << " characters";
  } else {
    *os << c.text;
  }
}

class ReadSettingsValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ReadSettingsValueTest, ConvertsValue) {
  const ValueCase& c = GetParam();
  const IniDocument doc = IniDocument::Parse("[Global]\r\n" + c.key + "=" + c.text + "\r\n");
  EXPECT_EQ(ReadSettings(doc, kTypicalScreen).*c.field, c.expected);
}

// Hexadecimal may start with 0x, 0X, $ or a bare x, with a sign in front. A decimal outside the
// int32_t range gives the default, as 2147483648 does for Left, but $FFFFFFFF is taken as a 32-bit
// pattern and reads as -1. Numbers in range are not checked for sense: a negative Height or a
// Style of 7 comes through as it stands.
INSTANTIATE_TEST_SUITE_P(
    HandEditedValues, ReadSettingsValueTest,
    testing::Values(
        ValueCase{"Width", "0x1F4", &Settings::rulerWidth, 500},
        ValueCase{"Width", "0X1F4", &Settings::rulerWidth, 500},
        ValueCase{"Width", "$1f4", &Settings::rulerWidth, 500},
        ValueCase{"Width", "x1F4", &Settings::rulerWidth, 500},
        ValueCase{"Width", "+500", &Settings::rulerWidth, 500},
        ValueCase{"Width", "-0x10", &Settings::rulerWidth, -16},
        ValueCase{"Width", "0", &Settings::rulerWidth, 0},
        ValueCase{"Width", "\"500 \"", &Settings::rulerWidth, 500},  // quotes keep the blank
        ValueCase{"Width", "\" 77\"", &Settings::rulerWidth, 77},    // leading spaces are fine
        // 2047 zeros survive the read; the 7 beyond them is cut off.
        ValueCase{"Width", std::string(2047, '0') + "7", &Settings::rulerWidth, 0},
        ValueCase{"Height", "abc", &Settings::rulerHeight, 305},
        ValueCase{"Height", "305.0", &Settings::rulerHeight, 305},
        ValueCase{"Height", "", &Settings::rulerHeight, 305},
        ValueCase{"Height", "-400", &Settings::rulerHeight, -400},
        ValueCase{"Left", "2147483648", &Settings::left, 660},
        ValueCase{"Left", "-2147483649", &Settings::left, 660},
        ValueCase{"Left", "-3000", &Settings::left, -3000},
        ValueCase{"Top", "-2147483648", &Settings::top, INT_MIN},
        ValueCase{"Top", "$FFFFFFFF", &Settings::top, -1},
        ValueCase{"Style", "7", &Settings::styleIndex, 7},
        ValueCase{"Style", "-1", &Settings::styleIndex, -1},
        ValueCase{"Style", "one", &Settings::styleIndex, 0}));

// The number is read in full first and then cut to a byte: 257 is 0x101 and leaves 1, -1 leaves
// 255. Text that is no number gives the default, 0.
TEST(ReadSettingsTest, DirectionKeepsLowEightBits) {
  struct {
    const char* text;
    uint8_t direction;
  } cases[] = {{"0", 0},    {"1", 1},    {"2", 2},    {"255", 255}, {"256", 0}, {"257", 1},
               {"-1", 255}, {"-256", 0}, {"$101", 1}, {"x", 0},     {"1.0", 0}, {"", 0}};
  for (const auto& c : cases) {
    const IniDocument doc =
        IniDocument::Parse(std::string("[Global]\r\nDirection=") + c.text + "\r\n");
    EXPECT_EQ(ReadSettings(doc, kTypicalScreen).direction, c.direction) << c.text;
  }
}

TEST(WriteSettingsTest, FirstCloseCreatesTheSevenLineFile) {
  IniDocument doc;
  // Reading the still empty document yields the defaults, and these are what gets written.
  WriteSettings(doc, ReadSettings(doc, kTypicalScreen));
  EXPECT_EQ(doc.Serialize(), kFirstRunFile);
}

// The extremes of int32_t must come out with their sign and every digit, and direction 255 as 255
// rather than -1 or a character.
TEST(WriteSettingsTest, WritesPlainDecimalAndDirectionAsUnsignedByte) {
  IniDocument doc;
  WriteSettings(doc, Settings{-1, INT_MIN, -5, 0, INT_MAX, 255});
  EXPECT_EQ(doc.Serialize(),
            "[Global]\r\nStyle=-1\r\nLeft=-2147483648\r\nTop=-5\r\nWidth=0\r\n"
            "Height=2147483647\r\nDirection=255\r\n");
}

// Reading has already cut the value to a byte, so the hand-written form is lost on saving: 0x1FF
// is 511, whose low eight bits are 255.
TEST(WriteSettingsTest, HandEditedDirectionIsWrittenBackAsItsByte) {
  struct {
    const char* stored;
    const char* writtenBack;
  } cases[] = {{"257", "1"}, {"256", "0"}, {"-1", "255"}, {"2", "2"}, {"0x1FF", "255"}};
  for (const auto& c : cases) {
    IniDocument doc = IniDocument::Parse(std::string("[Global]\r\nDirection=") + c.stored);
    WriteSettings(doc, ReadSettings(doc, kTypicalScreen));
    EXPECT_EQ(doc.Read("Global", "Direction"), c.writtenBack) << c.stored;
  }
}

TEST(WriteSettingsTest, RoundTripsEveryField) {
  // Each value differs from its default on kTypicalScreen, so a key lost on the way would show.
  const Settings saved{3, -1200, 2000, 650, 400, 1};
  IniDocument doc;
  WriteSettings(doc, saved);
  EXPECT_EQ(ReadSettings(IniDocument::Parse(doc.Serialize()), kTypicalScreen), saved);
}

// A key already there keeps its place and the spelling of its name, but blanks around it and the
// equals sign go. Missing keys are added after the section's last line that is not blank, here the
// comment, so the empty line before [Extra] stays. Left in [Extra] is another section's key and
// keeps its 5.
TEST(WriteSettingsTest, UpdatesInPlaceAndKeepsEverythingElse) {
  IniDocument doc = IniDocument::Parse(
      "; written by hand\r\n"
      "[Fonts]\r\n"
      "Size=9\r\n"
      "\r\n"
      "[Global]\r\n"
      "Top=1\r\n"
      "  Style = 2\r\n"
      "Theme=dark\r\n"
      "WIDTH=700\r\n"
      "; lengths above\r\n"
      "\r\n"
      "[Extra]\r\n"
      "Left=5\r\n");
  WriteSettings(doc, Settings{1, 10, 20, 650, 400, 1});
  EXPECT_EQ(doc.Serialize(),
            "; written by hand\r\n"
            "[Fonts]\r\n"
            "Size=9\r\n"
            "\r\n"
            "[Global]\r\n"
            "Top=20\r\n"
            "Style=1\r\n"
            "Theme=dark\r\n"
            "WIDTH=650\r\n"
            "; lengths above\r\n"
            "Left=10\r\n"
            "Height=400\r\n"
            "Direction=1\r\n"
            "\r\n"
            "[Extra]\r\n"
            "Left=5\r\n");
}

// Added lines take the line ending the file already uses; an empty document gets CRLF.
TEST(WriteSettingsTest, LfFileStaysLf) {
  IniDocument doc = IniDocument::Parse("[Other]\nA=1\n");
  WriteSettings(doc, Settings{0, 660, 490, 500, 305, 0});
  EXPECT_EQ(doc.Serialize(),
            "[Other]\nA=1\n[Global]\nStyle=0\nLeft=660\nTop=490\nWidth=500\nHeight=305\n"
            "Direction=0\n");
}

// The unfinished last line must be ended before anything is added, or the new key or header would
// run on into it. It gets an ending even when only its value changes, as in the first case.
TEST(WriteSettingsTest, FileWithoutFinalLineEnd) {
  struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"[Global]\r\nStyle=0\r\nLeft=660\r\nTop=490\r\nWidth=500\r\nHeight=305\r\nDirection=1",
       kFirstRunFile},
      {"[Global]\nStyle=0\nLeft=660",
       "[Global]\nStyle=0\nLeft=660\nTop=490\nWidth=500\n"
       "Height=305\nDirection=0\n"},
      {"[Other]\r\nA=1",
       "[Other]\r\nA=1\r\n[Global]\r\nStyle=0\r\nLeft=660\r\nTop=490\r\n"
       "Width=500\r\nHeight=305\r\nDirection=0\r\n"},
  };
  for (const auto& c : cases) {
    IniDocument doc = IniDocument::Parse(c.before);
    WriteSettings(doc, Settings{0, 660, 490, 500, 305, 0});
    EXPECT_EQ(doc.Serialize(), c.after) << c.before;
  }
}

TEST(WriteSettingsTest, ByteOrderMarkIsKept) {
  IniDocument doc = IniDocument::Parse("\xEF\xBB\xBF[Global]\r\nStyle=3\r\n");
  // Finding 3 rather than the default 0 shows that the mark does not hide the section header
  // behind it.
  EXPECT_EQ(ReadSettings(doc, kTypicalScreen).styleIndex, 3);
  WriteSettings(doc, Settings{0, 660, 490, 500, 305, 0});
  EXPECT_EQ(doc.Serialize(), std::string("\xEF\xBB\xBF") + kFirstRunFile);
}

// Reading uses the first Width and the first [Global] section only. Writing must follow the same
// choice, or the next read would miss the saved value, so Height is added to the first section
// although the second one has a Height line.
TEST(WriteSettingsTest, DuplicatesUpdateOnlyTheOccurrenceThatIsRead) {
  IniDocument doc =
      IniDocument::Parse("[Global]\r\nWidth=1\r\nWidth=2\r\n[global]\r\nHeight=3\r\n");
  const Settings read = ReadSettings(doc, kTypicalScreen);
  EXPECT_EQ(read.rulerWidth, 1);
  EXPECT_EQ(read.rulerHeight, 305);
  WriteSettings(doc, Settings{0, 660, 490, 500, 305, 0});
  EXPECT_EQ(doc.Serialize(),
            "[Global]\r\nWidth=500\r\nWidth=2\r\nStyle=0\r\nLeft=660\r\nTop=490\r\n"
            "Height=305\r\nDirection=0\r\n[global]\r\nHeight=3\r\n");
}

}  // namespace
}  // namespace core
