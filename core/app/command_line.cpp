#include "core/app/command_line.h"

namespace core {
namespace {

struct Option {
  std::string_view name;
  StartAction action;
  std::string_view help;
};

constexpr Option kOptions[] = {
    {"--measure", StartAction::kMeasure,
     "open the measure tool over the monitor under the pointer"},
    {"--toggle", StartAction::kToggle, "show the ruler, or hide it to the notification area"},
    {"--loupe", StartAction::kLoupe, "turn the loupe on or off"},
    {"--help", StartAction::kHelp, "show this help"},
    {"-h", StartAction::kHelp, {}},
};

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  for (const std::string_view argument : arguments) {
    bool known = false;
    for (const Option& option : kOptions) {
      if (argument == option.name) {
        line.action = option.action;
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
      "A screen ruler. Without an option it shows the ruler; an option acts on the ruler\n"
      "already running in this session, or starts one.\n\n";
  for (const Option& option : kOptions) {
    if (option.help.empty()) continue;
    std::string name(option.name);
    name.resize(12, ' ');
    text += "  " + name + std::string(option.help) + "\n";
  }
  return text;
}

std::string IgnoredArgumentNote(std::string_view program, std::string_view argument) {
  return std::string(program) + ": ignoring \"" + std::string(argument) + "\"\n";
}

std::optional<OutsideRequest> RunningRulerRequest(StartAction action) {
  switch (action) {
    case StartAction::kMeasure:
      return OutsideRequest::kMeasure;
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

std::optional<OutsideRequest> NewRulerRequest(StartAction action) {
  if (action == StartAction::kToggle) return std::nullopt;
  return RunningRulerRequest(action);
}

}  // namespace core
