// The measure tool's modes: their names in the settings file and on the command line, the keys
// that choose them, and what an unknown name falls back to.
#include "core/measure_tool/measure_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::MeasureMode;

TEST(MeasureModeTest, EachNameNamesItsModeBackInAnyCase) {
  struct Case {
    MeasureMode mode;
    const char* name;
    const char* caption;
  };
  // The names are kept in settings files and typed on command lines: they never change.
  const Case cases[] = {
      {MeasureMode::kSpacing, "spacing", "Spacing"},
      {MeasureMode::kBounds, "bounds", "Bounds"},
      {MeasureMode::kLine, "line", "Line"},
      {MeasureMode::kAngle, "angle", "Angle"},
  };
  // Each mode must come back from its stored name and from its caption. The two differ only in the
  // capital first letter, so the caption check passes only if the lookup ignores case.
  for (const Case& c : cases) {
    EXPECT_EQ(core::MeasureModeName(c.mode), c.name);
    EXPECT_EQ(core::MeasureModeCaption(c.mode), c.caption);
    EXPECT_EQ(core::MeasureModeFromName(c.name), c.mode);
    EXPECT_EQ(core::MeasureModeFromName(c.caption), c.mode);
  }
  EXPECT_EQ(core::MeasureModeFromName("LINE"), MeasureMode::kLine);
  EXPECT_EQ(core::MeasureModeFromName("aNgLe"), MeasureMode::kAngle);
}

TEST(MeasureModeTest, AnyOtherNameIsUnknownAndSaidSo) {
  // A name must match whole: a space before or after it, a plural or a shortened form is refused
  // rather than trimmed or completed. "1" is refused too, since digits choose a mode only as typed
  // keys.
  for (const char* name : {"", "lines", " line", "line ", "1", "spac", "protractor"}) {
    EXPECT_EQ(core::MeasureModeFromName(name), std::nullopt) << name;
  }
  // The explicit length of 5 keeps the zero character in the view. Built from the bare literal,
  // the view would end after four characters and match "line".
  EXPECT_EQ(core::MeasureModeFromName(std::string_view("line\0", 5)), std::nullopt);
  EXPECT_EQ(core::UnknownMeasureModeText("lines"),
            "unknown measure mode \"lines\" (spacing, bounds, line or angle)");
}

TEST(MeasureModeTest, DigitsChooseAModeAndTabTheNext) {
  struct Case {
    MeasureMode current;
    char typed;
    std::optional<MeasureMode> chosen;
  };
  // A digit gives the same mode whatever the current one is, even when that mode is already
  // chosen, while Tab depends on the current mode and wraps from angle to spacing. An empty result
  // means that the character chooses no mode, which leaves it free for other uses.
  const Case cases[] = {
      {MeasureMode::kAngle, '1', MeasureMode::kSpacing},
      {MeasureMode::kSpacing, '2', MeasureMode::kBounds},
      {MeasureMode::kSpacing, '3', MeasureMode::kLine},
      {MeasureMode::kSpacing, '4', MeasureMode::kAngle},
      {MeasureMode::kLine, '3', MeasureMode::kLine},
      {MeasureMode::kSpacing, '\t', MeasureMode::kBounds},
      {MeasureMode::kBounds, '\t', MeasureMode::kLine},
      {MeasureMode::kLine, '\t', MeasureMode::kAngle},
      {MeasureMode::kAngle, '\t', MeasureMode::kSpacing},  // round to the first
      {MeasureMode::kLine, '0', std::nullopt},
      {MeasureMode::kLine, '5', std::nullopt},
      {MeasureMode::kLine, 'l', std::nullopt},
      {MeasureMode::kLine, ' ', std::nullopt},
      {MeasureMode::kLine, '\x03', std::nullopt},  // Ctrl+C is the tool's copy
  };
  for (const Case& c : cases) {
    // The character is printed as a number because a tab or a control character would be
    // unreadable in a failure message.
    EXPECT_EQ(core::MeasureModeForCharacter(c.current, c.typed), c.chosen)
        << core::MeasureModeName(c.current) << " + " << static_cast<int>(c.typed);
  }
}

TEST(MeasureModeTest, ReadsItsKeyInGlobalElseSpacingWithoutAWord) {
  struct Case {
    const char* value;  // nullptr: no key
    MeasureMode read;
  };
  // A missing key, an empty value and an unknown name all read as spacing. "3" does so as well,
  // although typing 3 chooses the line mode, because the file holds names and not key digits.
  const Case cases[] = {
      {nullptr, MeasureMode::kSpacing},   {"line", MeasureMode::kLine},
      {"Angle", MeasureMode::kAngle},     {"bounds", MeasureMode::kBounds},
      {"spacing", MeasureMode::kSpacing}, {"", MeasureMode::kSpacing},
      {"lines", MeasureMode::kSpacing},   {"3", MeasureMode::kSpacing},
  };
  for (const Case& c : cases) {
    std::string file = "[Global]\r\nStyle=1\r\n";
    if (c.value) file += std::string("MeasureMode=") + c.value + "\r\n";
    EXPECT_EQ(core::ReadMeasureMode(core::IniDocument::Parse(file)), c.read)
        << (c.value ? c.value : "(none)");
  }
  // In another section it is not the tool's.
  EXPECT_EQ(core::ReadMeasureMode(core::IniDocument::Parse("[Other]\r\nMeasureMode=line\r\n")),
            MeasureMode::kSpacing);
}

TEST(MeasureModeTest, WritesItsNameInGlobal) {
  // The document already holds another key, so each pass checks that writing adds the mode without
  // disturbing its neighbour, and that the written name reads back as the same mode.
  for (MeasureMode mode : core::kAllMeasureModes) {
    core::IniDocument doc = core::IniDocument::Parse("[Global]\r\nStyle=1\r\n");
    core::WriteMeasureMode(doc, mode);
    EXPECT_EQ(doc.Read("Global", "MeasureMode"), std::string(core::MeasureModeName(mode)));
    EXPECT_EQ(doc.Read("Global", "Style"), "1");
    EXPECT_EQ(core::ReadMeasureMode(doc), mode);
  }
}

}  // namespace
