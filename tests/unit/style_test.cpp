/*
 * Runs colour resolution, the built-in style table and the error box's wording on literal inputs
 * and compares the results with fixed values. The tests share no state, so they can run in any
 * order. The style test also uses ResolveColor, to show that a clNone background comes out black.
 */
#include "core/look/style.h"

#include <gtest/gtest.h>

#include "core/base/color.h"
#include "core/base/error_text.h"

namespace {

// A set top bit makes the low byte an index: 0x80000005 asks for index 5, while -1 and 0xFF0000FF
// both ask for 255.
TEST(Colors, SystemColourReferencesResolve) {
  struct Case {
    core::TColor color;
    uint32_t rgb;
  };
  const Case cases[] = {
      {-1, 0x000000},  // index 255: black, never white
      {static_cast<core::TColor>(0xFF0000FF), 0x000000},
      {static_cast<core::TColor>(0x80000005), 0xFFFFFF},  // window background
      {static_cast<core::TColor>(0x80000008), 0x000000},  // window text
      {static_cast<core::TColor>(0x8000001F), 0x000000},  // first undefined index
      {0x00F0CAA6, 0xF0CAA6},
      {0x7FABCDEF, 0xABCDEF},  // the high byte of a plain colour is not part of it
  };
  for (const auto& c : cases) EXPECT_EQ(core::ResolveColor(c.color), c.rgb) << std::hex << c.color;
}

TEST(Colors, LiveLookupIsAskedOnlyForDefinedIndexes) {
  // Static because the lambda becomes a plain function pointer and so cannot capture. No index is
  // -1, so finding it unchanged proves that index 255 never reached the lookup.
  static int asked = -1;
  auto lookup = +[](int index) -> uint32_t {
    asked = index;
    return 0xFFFFFF;
  };
  EXPECT_EQ(core::ResolveColor(-1, lookup), 0u);
  EXPECT_EQ(asked, -1);
  EXPECT_EQ(core::ResolveColor(static_cast<core::TColor>(0x8000000F), lookup), 0xFFFFFFu);
  EXPECT_EQ(asked, 15);
}

TEST(Styles, TheFourBuiltInStylesInOrder) {
  const auto styles = core::BuiltInStyles();
  ASSERT_EQ(styles.size(), 4u);
  const char* names[] = {"Default", "Office 2007", "Gray", "Orange"};
  for (size_t i = 0; i < styles.size(); ++i) EXPECT_EQ(styles[i].Name, names[i]);
  EXPECT_EQ(styles[0].Colors.BackColor, core::clNone);
  EXPECT_EQ(core::ResolveColor(styles[0].Colors.BackColor), 0u);
  EXPECT_EQ(styles[2].Colors.TickColor1, styles[2].Colors.TickColor2);  // Gray: every tick white
  EXPECT_EQ(styles[3].Colors.LabelColor,
            styles[3].Colors.LabelHoverColor);  // Orange: hover only underlines
  EXPECT_EQ(core::StyleMenuCaption(styles[1]), "Office 2007 Style");
  // Every background differs, so every change of style repaints.
  for (size_t i = 0; i < styles.size(); ++i)
    for (size_t j = i + 1; j < styles.size(); ++j)
      EXPECT_NE(styles[i].Colors.BackColor, styles[j].Colors.BackColor);
}

TEST(Styles, AnIndexOutsideTheTableShowsTheFirstStyle) {
  const auto styles = core::BuiltInStyles();
  // 4 is the first index past the four styles, so it catches an off-by-one in the upper bound.
  for (int32_t index : {-1, 4, 1000, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(core::IsStyleIndexInTable(styles, index));
    EXPECT_EQ(core::StyleForIndex(styles, index).Name, "Default") << index;
  }
  EXPECT_EQ(core::StyleForIndex(styles, 3).Name, "Orange");
}

// The last byte is compared with '.' (0x2E): '-' is 0x2D and gets nothing, '/' is 0x2F and gets a
// stop. The 0xE9 case needs an unsigned comparison, since as a signed char it is -23 and would
// sort below.
TEST(ErrorBox, AFullStopIsAddedUnlessTheMessageEndsInOneOrBelowIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Unable to write to C:\\x\\options.ini", "Unable to write to C:\\x\\options.ini."},
      {"Done.", "Done."},
      {"Really!", "Really!"},  // '!' sorts below '.'
      {"a-", "a-"},
      {"trailing space ", "trailing space "},
      {"ends in slash/", "ends in slash/."},  // '/' sorts above '.'
      {"", ""},
      {"\xE9", "\xE9."},  // 8-bit characters sort above '.'
  };
  for (const auto& c : cases) EXPECT_EQ(core::ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
