// The command line: which option asks for what, the last of several counting, and what is
// ignored.
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(CommandLine, AnIgnoredArgumentIsNamedOnItsOwnLine) {
  EXPECT_EQ(core::IgnoredArgumentNote("spanlet", "--foo"), "spanlet: ignoring \"--foo\"\n");
}

// What each option asks of a running ruler, and of the ruler it starts where none runs.
TEST(CommandLine, WhatEachOptionAsksOfTheRuler) {
  using core::OutsideRequest;
  using Request = std::optional<OutsideRequest>;
  struct Case {
    StartAction action;
    Request running;
    Request started;
  };
  const Case cases[] = {
      {StartAction::kShow, std::nullopt, std::nullopt},
      {StartAction::kHelp, std::nullopt, std::nullopt},
      {StartAction::kMeasure, OutsideRequest::kMeasure, OutsideRequest::kMeasure},
      {StartAction::kLoupe, OutsideRequest::kToggleLoupe, OutsideRequest::kToggleLoupe},
      // A ruler that was not running was not shown: starting it shows it, and that is all.
      {StartAction::kToggle, OutsideRequest::kToggleShown, std::nullopt},
  };
  for (const Case& c : cases) {
    const int action = static_cast<int>(c.action);
    EXPECT_EQ(core::RunningRulerRequest(c.action), c.running) << action;
    EXPECT_EQ(core::NewRulerRequest(c.action), c.started) << action;
  }
}

// What travels between the two processes: each request's word and number lead back to it, and
// nothing else leads to any request.
TEST(OutsideRequest, WordsAndNumbersCarryEachRequestAndNothingElse) {
  using core::OutsideRequest;
  for (const OutsideRequest request :
       {OutsideRequest::kMeasure, OutsideRequest::kToggleShown, OutsideRequest::kToggleLoupe}) {
    EXPECT_EQ(core::RequestNamed(core::RequestWord(request)), request);
    EXPECT_EQ(core::RequestNumbered(core::RequestNumber(request)), request);
  }
  EXPECT_EQ(core::RequestWord(OutsideRequest::kMeasure), "measure");
  for (const std::string_view word : {"", "Measure", "measure\n", "measur", "measures", "ok"}) {
    EXPECT_EQ(core::RequestNamed(word), std::nullopt) << word;
  }
  for (const uint64_t number : {uint64_t{0}, uint64_t{4}, uint64_t{0x100000001}, ~uint64_t{0}}) {
    EXPECT_EQ(core::RequestNumbered(number), std::nullopt) << number;
  }
}

}  // namespace
