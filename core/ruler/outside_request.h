#pragma once
// What another program, or the user from anywhere, may ask of the running ruler, and how the
// request travels between two processes: as a short word (a socket on Linux) or as its number
// (a window message on Windows). The receiving side reads both through here, so a word or
// number that names no request is simply not one.

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

enum class OutsideRequest : uint8_t {
  kMeasure,      // the measure tool opened (or closed, when it is open)
  kToggleShown,  // the ruler shown, or hidden as "Minimize To TrayBar" hides it
  kToggleLoupe,  // the loupe on or off
};

// The word that carries a request, and the request a word carries (none for any other word).
std::string_view RequestWord(OutsideRequest request);
std::optional<OutsideRequest> RequestNamed(std::string_view word);

// The number that carries a request, and the request a number carries (none for any other).
uint32_t RequestNumber(OutsideRequest request);
std::optional<OutsideRequest> RequestNumbered(uint64_t number);

}  // namespace core
