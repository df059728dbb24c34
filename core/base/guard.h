#pragma once
// The error guard that every event handler of the ruler runs inside, on every front-end: a
// failure of any kind that escapes the handler ends the handler there and is shown in the
// program's error box, and nothing escapes into the window system's event loop.

#include <exception>
#include <string>
#include <string_view>

#include "core/base/error_text.h"

namespace core {

// The message of a failure that carries none of its own.
inline constexpr std::string_view kUnexpectedFailure = "Unexpected failure";

// Hands `report` the error box's text for a failure's message. A report that fails itself is
// dropped: nothing sensible is left to report with.
template <typename Report>
void ReportFailure(Report& report, std::string_view message) noexcept {
  try {
    report(ErrorBoxText(message));
  } catch (...) {
  }
}

// Runs `handler`; a failure that escapes it goes to `report` (called with the error box's text as
// a std::string). Returns whether the handler completed.
template <typename Handler, typename Report>
bool Guarded(Handler&& handler, Report&& report) noexcept {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    ReportFailure(report, e.what());
  } catch (...) {
    ReportFailure(report, kUnexpectedFailure);
  }
  return false;
}

}  // namespace core
