#pragma once
// What the program is asked to do on its command line. A start without options shows the ruler
// as it always has; the options act on the ruler already running for this user and desktop
// session (or on a new one where none runs): open the measure tool, show or hide the ruler,
// turn the loupe on or off. Anything else is ignored, as the ruler always has; the Linux program
// says so on stderr.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ruler/outside_request.h"

namespace core {

enum class StartAction : uint8_t {
  kShow,     // no option: the ruler as always
  kMeasure,  // --measure
  kToggle,   // --toggle: the ruler shown or hidden
  kLoupe,    // --loupe: the loupe on or off
  kHelp,     // --help or -h: the options listed, nothing started
};

struct CommandLine {
  StartAction action = StartAction::kShow;
  std::vector<std::string> ignored;  // arguments that name no option, in order
};

// The arguments after the program's name. Of several options the last one counts.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// What --help prints.
std::string CommandLineHelp(std::string_view program);

// The line (with its newline) that says an argument is ignored.
std::string IgnoredArgumentNote(std::string_view program, std::string_view argument);

// What an option asks of the ruler already running; none for a start without one, or --help.
std::optional<OutsideRequest> RunningRulerRequest(StartAction action);
// What a ruler started by the option (none was running) does once it shows. --toggle asks
// nothing more: the ruler was not shown, and now it is.
std::optional<OutsideRequest> NewRulerRequest(StartAction action);

}  // namespace core
