// The command line: which option asks for what (the measure tool's mode with it), the last of
// several counting, and what is ignored.
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// --measure=MODE: the mode in any case of its letters; a name that is no mode's kept to be
// said, spacing measured instead; the last option counting, its mode (or none) with it.
TEST(CommandLine, MeasureWithAMode) {
  using core::MeasureMode;
  using Mode = std::optional<MeasureMode>;
  using Name = std::optional<std::string>;
  struct Case {
    std::vector<std::string_view> arguments;
    StartAction action;
    Mode mode;
    Name unknown;
    std::vector<std::string> ignored;
  };
  const Case cases[] = {
      {{"--measure=spacing"}, StartAction::kMeasure, MeasureMode::kSpacing, {}, {}},
      {{"--measure=bounds"}, StartAction::kMeasure, MeasureMode::kBounds, {}, {}},
      {{"--measure=line"}, StartAction::kMeasure, MeasureMode::kLine, {}, {}},
      {{"--measure=angle"}, StartAction::kMeasure, MeasureMode::kAngle, {}, {}},
      {{"--measure=LINE"}, StartAction::kMeasure, MeasureMode::kLine, {}, {}},
      {{"--measure=aNgLe"}, StartAction::kMeasure, MeasureMode::kAngle, {}, {}},
      // Not a mode: spacing, the name kept as given.
      {{"--measure=lines"}, StartAction::kMeasure, MeasureMode::kSpacing, "lines", {}},
      {{"--measure="}, StartAction::kMeasure, MeasureMode::kSpacing, "", {}},
      {{"--measure=line=2"}, StartAction::kMeasure, MeasureMode::kSpacing, "line=2", {}},
      {{"--measure= line"}, StartAction::kMeasure, MeasureMode::kSpacing, " line", {}},
      // The last option counts, with its own mode or none.
      {{"--measure=line", "--measure"}, StartAction::kMeasure, {}, {}, {}},
      {{"--measure", "--measure=bounds"}, StartAction::kMeasure, MeasureMode::kBounds, {}, {}},
      {{"--measure=lines", "--measure=angle"}, StartAction::kMeasure, MeasureMode::kAngle, {}, {}},
      {{"--measure=angle", "--measure=x"}, StartAction::kMeasure, MeasureMode::kSpacing, "x", {}},
      {{"--measure=lines", "--loupe"}, StartAction::kLoupe, {}, {}, {}},
      {{"--measure=line", "--help"}, StartAction::kHelp, {}, {}, {}},
      // The mode goes with the option's own "=", in its own spelling.
      {{"--measure", "line"}, StartAction::kMeasure, {}, {}, {"line"}},
      {{"--Measure=line"}, StartAction::kShow, {}, {}, {"--Measure=line"}},
      {{"--measure:line"}, StartAction::kShow, {}, {}, {"--measure:line"}},
      {{"--measureline"}, StartAction::kShow, {}, {}, {"--measureline"}},
  };
  for (const Case& c : cases) {
    const core::CommandLine line = core::ParseCommandLine(c.arguments);
    const std::string arguments = testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << arguments;
    EXPECT_EQ(line.measureMode, c.mode) << arguments;
    EXPECT_EQ(line.unknownMeasureMode, c.unknown) << arguments;
    EXPECT_EQ(line.ignored, c.ignored) << arguments;
  }
}

TEST(CommandLine, TheHelpListsEveryOption) {
  const std::string help = core::CommandLineHelp("spanlet");
  EXPECT_EQ(help.rfind("Usage: spanlet [option]\n", 0), 0u);
  for (const char* option : {"--measure", "--measure=MODE", "--toggle", "--loupe", "--help"}) {
    EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(help.find("MODE: spacing, bounds, line or angle\n"), std::string::npos) << help;
  // On a terminal of 80 columns, no line wraps.
  size_t start = 0;
  for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

TEST(CommandLine, AnIgnoredArgumentIsNamedOnItsOwnLine) {
  EXPECT_EQ(core::IgnoredArgumentNote("spanlet", "--foo"), "spanlet: ignoring \"--foo\"\n");
}

TEST(CommandLine, AModeNameThatIsNoModesIsSaidWithWhatIsMeasuredInstead) {
  EXPECT_EQ(core::UnknownMeasureModeNote("spanlet", "lines"),
            "spanlet: unknown measure mode \"lines\" (spacing, bounds, line or angle); "
            "measuring spacing\n");
}

// What each option asks of a running ruler, and of the ruler it starts where none runs.
TEST(CommandLine, WhatEachOptionAsksOfTheRuler) {
  using core::MeasureMode;
  using core::OutsideRequest;
  using Request = std::optional<OutsideRequest>;
  struct Case {
    std::vector<std::string_view> arguments;
    Request running;
    Request started;
  };
  const Case cases[] = {
      {{}, std::nullopt, std::nullopt},
      {{"--help"}, std::nullopt, std::nullopt},
      {{"--measure"}, OutsideRequest::kMeasure, OutsideRequest::kMeasure},
      {{"--loupe"}, OutsideRequest::kToggleLoupe, OutsideRequest::kToggleLoupe},
      // A ruler that was not running was not shown: starting it shows it, and that is all.
      {{"--toggle"}, OutsideRequest::kToggleShown, std::nullopt},
      // A mode asks for the tool in it, on a running ruler and on a new one alike; a name that
      // is no mode's for spacing.
      {{"--measure=spacing"}, OutsideRequest::kMeasureSpacing, OutsideRequest::kMeasureSpacing},
      {{"--measure=bounds"}, OutsideRequest::kMeasureBounds, OutsideRequest::kMeasureBounds},
      {{"--measure=line"}, OutsideRequest::kMeasureLine, OutsideRequest::kMeasureLine},
      {{"--measure=Angle"}, OutsideRequest::kMeasureAngle, OutsideRequest::kMeasureAngle},
      {{"--measure=lines"}, OutsideRequest::kMeasureSpacing, OutsideRequest::kMeasureSpacing},
      // Plain --measure after a mode toggles, as ever.
      {{"--measure=line", "--measure"}, OutsideRequest::kMeasure, OutsideRequest::kMeasure},
  };
  for (const Case& c : cases) {
    const core::CommandLine line = core::ParseCommandLine(c.arguments);
    EXPECT_EQ(core::RunningRulerRequest(line), c.running) << testing::PrintToString(c.arguments);
    EXPECT_EQ(core::NewRulerRequest(line), c.started) << testing::PrintToString(c.arguments);
  }
}

// What travels between the two processes: each request's word and number lead back to it, and
// nothing else leads to any request. A ruler of an older version understands the words and
// numbers it always did: they keep their meaning, and new ones come after them.
TEST(OutsideRequest, WordsAndNumbersCarryEachRequestAndNothingElse) {
  using core::OutsideRequest;
  struct Case {
    OutsideRequest request;
    std::string_view word;
    uint32_t number;
  };
  const Case cases[] = {
      {OutsideRequest::kMeasure, "measure", 1},
      {OutsideRequest::kToggleShown, "toggle", 2},
      {OutsideRequest::kToggleLoupe, "loupe", 3},
      {OutsideRequest::kMeasureSpacing, "measure=spacing", 4},
      {OutsideRequest::kMeasureBounds, "measure=bounds", 5},
      {OutsideRequest::kMeasureLine, "measure=line", 6},
      {OutsideRequest::kMeasureAngle, "measure=angle", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::RequestWord(c.request), c.word);
    EXPECT_EQ(core::RequestNumber(c.request), c.number) << c.word;
    EXPECT_EQ(core::RequestNamed(c.word), c.request) << c.word;
    EXPECT_EQ(core::RequestNumbered(c.number), c.request) << c.word;
  }
  for (const std::string_view word : {"", "Measure", "measure\n", "measur", "measures", "ok",
                                      "measure=", "measure=Line", "measure=lines", "line"}) {
    EXPECT_EQ(core::RequestNamed(word), std::nullopt) << word;
  }
  for (const uint64_t number : {uint64_t{0}, uint64_t{8}, uint64_t{0x100000001}, ~uint64_t{0}}) {
    EXPECT_EQ(core::RequestNumbered(number), std::nullopt) << number;
  }
}

// Each mode's request leads back to the mode; the requests that name none, to none.
TEST(OutsideRequest, TheModeARequestNames) {
  using core::OutsideRequest;
  for (const core::MeasureMode mode : core::kAllMeasureModes) {
    EXPECT_EQ(core::RequestedMeasureMode(core::MeasureRequest(mode)), mode)
        << core::MeasureModeName(mode);
  }
  EXPECT_EQ(core::MeasureRequest(core::MeasureMode::kLine), OutsideRequest::kMeasureLine);
  for (const OutsideRequest request :
       {OutsideRequest::kMeasure, OutsideRequest::kToggleShown, OutsideRequest::kToggleLoupe}) {
    EXPECT_EQ(core::RequestedMeasureMode(request), std::nullopt) << core::RequestWord(request);
  }
}

}  // namespace
