/*
 * Translates requests to and from words, numbers and measure modes, with the enum's value as the
 * common index. Lookups from a word or number give nothing when it matches no request.
 */
#include "core/ruler/outside_request.h"

namespace core {
namespace {

// By the request's value. Numbers start at 1 so that an empty message carries nothing.
constexpr std::string_view kWords[] = {
    "measure",        "toggle",       "loupe",         "measure=spacing",
    "measure=bounds", "measure=line", "measure=angle",
};
constexpr uint32_t kCount = sizeof(kWords) / sizeof(kWords[0]);

// The mode requests follow each other in the order of the modes.
constexpr OutsideRequest kFirstModeRequest = OutsideRequest::kMeasureSpacing;
constexpr uint32_t kModeCount = sizeof(kAllMeasureModes) / sizeof(kAllMeasureModes[0]);
// Here 3 + 4 must equal 7: a mode added without its word stops the build. The order is not
// checked.
static_assert(static_cast<uint32_t>(kFirstModeRequest) + kModeCount == kCount);

}  // namespace

std::string_view RequestWord(OutsideRequest request) {
  return kWords[static_cast<uint32_t>(request)];
}

std::optional<OutsideRequest> RequestNamed(std::string_view word) {
  for (uint32_t i = 0; i < kCount; ++i) {
    if (kWords[i] == word) return static_cast<OutsideRequest>(i);
  }
  return std::nullopt;
}

uint32_t RequestNumber(OutsideRequest request) {
  return 1 + static_cast<uint32_t>(request);
}

std::optional<OutsideRequest> RequestNumbered(uint64_t number) {
  // Tested at full 64-bit width before the cast narrows it. With seven words, 0 and 8 are refused
  // and 7 gives index 6.
  if (number < 1 || number > kCount) return std::nullopt;
  return static_cast<OutsideRequest>(number - 1);
}

OutsideRequest MeasureRequest(MeasureMode mode) {
  return static_cast<OutsideRequest>(static_cast<uint32_t>(kFirstModeRequest) +
                                     static_cast<uint32_t>(mode));
}

std::optional<MeasureMode> RequestedMeasureMode(OutsideRequest request) {
  const uint32_t index = static_cast<uint32_t>(request);
  const uint32_t first = static_cast<uint32_t>(kFirstModeRequest);
  // The lower bound is tested first because the unsigned subtraction below would wrap.
  // kMeasureLine, 5, gives mode index 5 - 3 = 2.
  if (index < first || index >= first + kModeCount) return std::nullopt;
  return kAllMeasureModes[index - first];
}

}  // namespace core
