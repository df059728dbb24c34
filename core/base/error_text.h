#pragma once
#include <string>
#include <string_view>

namespace core {
// The text of the error box for a failure that escaped an event handler: the message with a
// full stop added, unless it already ends in "." or in a character that sorts below it.
std::string ErrorBoxText(std::string_view message);
}  // namespace core
