/*
 * Checks where WrapToWidth turns spaces into line breaks, with the measuring function passed in so
 * that no font is needed.
 */
#include "core/text/wrap.h"

#include <gtest/gtest.h>

namespace {

// Each character 6 pixels wide.
int32_t Measure(std::string_view text) {
  return static_cast<int32_t>(text.size()) * 6;
}

TEST(WrapToWidth, BreaksAtSpacesWhereALineWouldBeTooWide) {
  struct Case {
    const char* text;
    int32_t width;
    const char* wrapped;
  };
  // At 60, "Point at" takes 48 and "Point at the" would take 72; at 30, "Point" fits exactly.
  const Case cases[] = {
      {"Point at the ruler to mark", 200, "Point at the ruler to mark"},
      {"Point at the ruler to mark", 60, "Point at\nthe ruler\nto mark"},
      {"Point at the ruler to mark", 30, "Point\nat\nthe\nruler\nto\nmark"},
      {"a word too long stands alone", 12, "a\nword\ntoo\nlong\nstands\nalone"},
      {"", 60, ""},
      {"one", 0, "one"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::WrapToWidth(c.text, c.width, Measure), c.wrapped) << c.text << " " << c.width;
  }
}

}  // namespace
