// The tolerance of the measure tool and of marks that snap: the wheel's steps and its key in
// the settings file.
#include "core/measure_tool/tolerance.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(ToleranceTest, TheWheelStepsByFiveWithinZeroAnd255) {
  struct Case {
    int32_t tolerance, notches, after;
  };
  // Each notch adds or takes 5, then the result is held within the limits: 253 + 5 = 258 gives
  // 255, and 3 - 5 = -2 gives 0. The INT_MAX and INT_MIN rows need care, as five times either does
  // not fit in 32 bits.
  const Case cases[] = {
      {30, 1, 35},    {30, -1, 25},       {30, 3, 45},      {30, 0, 30},   {5, -1, 0},
      {3, -1, 0},     {0, -1, 0},         {250, 1, 255},    {253, 1, 255}, {255, 1, 255},
      {255, -1, 250}, {30, INT_MAX, 255}, {30, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::ToleranceAfter(c.tolerance, c.notches), c.after)
        << c.tolerance << " by " << c.notches;
  }
}

TEST(ToleranceTest, ReadsAWholeNumberFrom0To255ElseTheDefault) {
  struct Case {
    const char* value;  // nullptr: no key
    int32_t read;
  };
  // Unlike the wheel, reading does not clamp: 256 gives the default 30, not 255, and -1 gives 30,
  // not 0.
  const Case cases[] = {
      {nullptr, 30}, {"0", 0}, {"255", 255}, {"45", 45},   {"256", 30},
      {"-1", 30},    {"", 30}, {"abc", 30},  {"12.5", 30}, {"99999999999", 30},
  };
  for (const Case& c : cases) {
    std::string file = "[Global]\r\nStyle=1\r\n";
    if (c.value) file += std::string("MeasureTolerance=") + c.value + "\r\n";
    EXPECT_EQ(core::ReadTolerance(core::IniDocument::Parse(file)), c.read)
        << (c.value ? c.value : "(none)");
  }
}

TEST(ToleranceTest, WritesItsKeyInGlobal) {
  core::IniDocument doc = core::IniDocument::Parse("[Global]\r\nStyle=1\r\n");
  core::WriteTolerance(doc, 45);
  EXPECT_EQ(doc.Read("Global", "MeasureTolerance"), "45");
  // Reading back 45, which is not the default, proves that the written key was found.
  EXPECT_EQ(core::ReadTolerance(doc), 45);
}

}  // namespace
