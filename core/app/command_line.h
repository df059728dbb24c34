#pragma once
// What the program is asked to do on its command line. A start without options shows the ruler
// as it always has; the options act on the ruler already running for this user and desktop
// session (or on a new one where none runs): open the measure tool (in a mode, with
// --measure=MODE), show or hide the ruler, turn the loupe on or off. Anything else is ignored, as
// the ruler always has; the Linux program says so on stderr.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/measure_tool/measure_mode.h"
#include "core/ruler/outside_request.h"

namespace core {

enum class StartAction : uint8_t {
  kShow,     // no option: the ruler as always
  kMeasure,  // --measure, or --measure=MODE
  kToggle,   // --toggle: the ruler shown or hidden
  kLoupe,    // --loupe: the loupe on or off
  kHelp,     // --help or -h: the options listed, nothing started
};

struct CommandLine {
  StartAction action = StartAction::kShow;
  // With kMeasure from --measure=MODE: the mode it names in any case of its letters, or spacing
  // where it names none (and then that name is in `unknownMeasureMode`). None for --measure.
  std::optional<MeasureMode> measureMode;
  std::optional<std::string> unknownMeasureMode;
  std::vector<std::string> ignored;  // arguments that name no option, in order
};

// The arguments after the program's name. Of several options the last one counts, its mode with
// it.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// What --help prints.
std::string CommandLineHelp(std::string_view program);

// The line (with its newline) that says an argument is ignored.
std::string IgnoredArgumentNote(std::string_view program, std::string_view argument);
// The line (with its newline) that says --measure=NAME named no mode and spacing is measured.
std::string UnknownMeasureModeNote(std::string_view program, std::string_view name);

// What an option asks of the ruler already running; none for a start without one, or --help.
// --measure toggles the tool; --measure=MODE opens it in that mode, or switches it there.
std::optional<OutsideRequest> RunningRulerRequest(const CommandLine& line);
// What a ruler started by the option (none was running) does once it shows. --toggle asks
// nothing more: the ruler was not shown, and now it is.
std::optional<OutsideRequest> NewRulerRequest(const CommandLine& line);

}  // namespace core
