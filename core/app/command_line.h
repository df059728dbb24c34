#pragma once
// What the program is asked to do on its command line. A start without options shows the ruler
// as it always has; the options act on the ruler already running for this user and desktop
// session (or on a new one where none runs): open the measure tool, show or hide the ruler,
// turn the loupe on or off. Anything else is ignored, as the ruler always has; the Linux program
// says so on stderr.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace core
