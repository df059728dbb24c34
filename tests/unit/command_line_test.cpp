// The command line: which option asks for what, the last of several counting, and what is
// ignored.
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using core::StartAction;

TEST(CommandLine, EachOptionAndWhatIsIgnored) {
  struct Case {
    std::vector<std::string_view> arguments;
    StartAction action;
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {{}, StartAction::kShow, {}},
      {{"--measure"}, StartAction::kMeasure, {}},
      {{"--toggle"}, StartAction::kToggle, {}},
      {{"--loupe"}, StartAction::kLoupe, {}},
      {{"--help"}, StartAction::kHelp, {}},
      {{"-h"}, StartAction::kHelp, {}},
      // The last option counts; anything else is left out and named.
      {{"--loupe", "--measure"}, StartAction::kMeasure, {}},
      {{"--Measure", "x.ini", "--measure"}, StartAction::kMeasure, {"--Measure", "x.ini"}},
      {{"", "-"}, StartAction::kShow, {"", "-"}},
  };
  for (const Case& c : cases) {
    const core::CommandLine line = core::ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.arguments);
    EXPECT_EQ(line.ignored, c.ignored) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, TheHelpListsEveryOption) {
  const std::string help = core::CommandLineHelp("spanlet");
  EXPECT_EQ(help.rfind("Usage: spanlet [option]\n", 0), 0u);
  for (const char* option : {"--measure", "--toggle", "--loupe", "--help"}) {
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
}

}  // namespace
