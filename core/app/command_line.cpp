/*
 * Reduces the program's arguments to one CommandLine, then maps that to the request for a ruler
 * that is already running or for a new one. A single table of options drives both the parsing and
 * the help, so the two stay in step. Nothing here keeps state or prints: the notes about bad
 * arguments are returned as text for the caller.
 */
#include "core/app/command_line.h"

#include <iterator>

namespace core {
namespace {

struct Option {
  std::string_view name;
  StartAction action;
  // Empty for an alias such as "-h", which is parsed but left out of the help.
  std::string_view help;
};

// --measure with a mode: "--measure=line".
constexpr std::string_view kMeasureWithMode = "--measure=";

constexpr Option kOptions[] = {
    {"--measure", StartAction::kMeasure,
     "open the measure tool over the monitor under the pointer"},
    {"--toggle", StartAction::kToggle, "show the ruler, or hide it to the notification area"},
    {"--loupe", StartAction::kLoupe, "turn the loupe on or off"},
    {"--help", StartAction::kHelp, "show this help"},
    {"-h", StartAction::kHelp, {}},
};

// The width of the options' column in the help.
constexpr size_t kNameColumn = 16;

std::string HelpLine(std::string_view name, std::string_view help) {
  std::string line(name);
  // Pads a short name but would cut one longer than the column; "--measure=MODE" takes 14 of the
  // 16.
  line.resize(kNameColumn, ' ');
  return "  " + line + std::string(help) + "\n";
}

}  // namespace

// The last known option wins, and it clears the mode an earlier one set: "--measure=line --loupe"
// ends as kLoupe with no mode. Unknown arguments are collected in order and leave the action
// alone.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (const std::string_view argument : arguments) {
    if (argument.starts_with(kMeasureWithMode)) {
      const std::string_view name = argument.substr(kMeasureWithMode.size());
      line.action = StartAction::kMeasure;
      line.measureMode = MeasureModeFromName(name);
      line.unknownMeasureMode.reset();
      // An unknown mode still opens the tool, measuring spacing; the name is kept so that the
      // caller can report it.
      if (!line.measureMode) {
        line.measureMode = MeasureMode::kSpacing;
        line.unknownMeasureMode.emplace(name);
      }
      continue;
    }
    bool known = false;
    for (const Option& option : kOptions) {
      if (argument == option.name) {
        line.action = option.action;
        line.measureMode.reset();
        line.unknownMeasureMode.reset();
        known = true;
        break;
      }
    }
    if (!known) line.ignored.emplace_back(argument);
  }
  return line;
}

std::string CommandLineHelp(std::string_view program) {
  std::string text = "Usage: " + std::string(program) + " [option]\n";
  text +=
      "A screen ruler. Without an option it shows the ruler; an option acts on the\n"
      "ruler already running in this session, or starts one.\n\n";
  for (const Option& option : kOptions) {
    if (option.help.empty()) continue;
    text += HelpLine(option.name, option.help);
    if (option.action == StartAction::kMeasure) {
      std::string modes;
      for (size_t i = 0; i < std::size(kAllMeasureModes); ++i) {
        // Three modes would read "a, b or c".
        if (i > 0) modes += i + 1 < std::size(kAllMeasureModes) ? ", " : " or ";
        modes += MeasureModeName(kAllMeasureModes[i]);
      }
      text += HelpLine(std::string(kMeasureWithMode) + "MODE",
                       "open the measure tool in MODE: " + modes);
    }
  }
  return text;
}

std::string IgnoredArgumentNote(std::string_view program, std::string_view argument) {
  return std::string(program) + ": ignoring \"" + std::string(argument) + "\"\n";
}

std::string UnknownMeasureModeNote(std::string_view program, std::string_view name) {
  return std::string(program) + ": " + UnknownMeasureModeText(name) + "; measuring spacing\n";
}

std::optional<OutsideRequest> RunningRulerRequest(const CommandLine& line) {
  switch (line.action) {
    case StartAction::kMeasure:
      // Plain "--measure" carries no mode, so the request names none either.
      return line.measureMode ? MeasureRequest(*line.measureMode) : OutsideRequest::kMeasure;
    case StartAction::kToggle:
      return OutsideRequest::kToggleShown;
    case StartAction::kLoupe:
      return OutsideRequest::kToggleLoupe;
    case StartAction::kShow:
    case StartAction::kHelp:
      break;
  }
  return std::nullopt;
}

std::optional<OutsideRequest> NewRulerRequest(const CommandLine& line) {
  // A new ruler differs from a running one only here: "--toggle" then asks for no more than a
  // start without options.
  if (line.action == StartAction::kToggle) return std::nullopt;
  return RunningRulerRequest(line);
}

}  // namespace core
