// StrToIntDef against a plain reading of its rules: every text must give the same number, or
// the default in both.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/int_convert.h"

namespace {

void Check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  std::fprintf(stderr, "int_convert_fuzz: broken: %s for \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data());
  std::abort();
}

int DigitValue(char c, int base) {
  int v = 99;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Spaces, a sign, a marker or none, digits and nothing else. Range is judged on the significant
// digits' count and value, not by watching for overflow while accumulating.
std::optional<int32_t> Reference(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  } else if (s.starts_with("$") || s.starts_with("x") || s.starts_with("X")) {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s) {
    if (DigitValue(c, base) < 0) return std::nullopt;
  }
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  if (s.size() > (base == 16 ? 8u : 10u)) return std::nullopt;
  uint64_t magnitude = 0;
  for (char c : s) magnitude = magnitude * static_cast<uint64_t>(base) + DigitValue(c, base);

  if (base == 16) {
    const auto pattern = static_cast<uint32_t>(magnitude);
    return static_cast<int32_t>(negative ? ~pattern + 1u : pattern);
  }
  if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                       : static_cast<int64_t>(magnitude));
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> expected = Reference(text);

  // Two defaults apart in every bit: a valid text gives its number for both.
  constexpr int32_t kDefault = 0x2468ACE1;
  const int32_t a = core::StrToIntDef(text, kDefault);
  const int32_t b = core::StrToIntDef(text, ~kDefault);
  if (!expected) {
    Check(a == kDefault && b == ~kDefault, "an invalid text gives the default", text);
    return 0;
  }
  Check(a == *expected && b == *expected, "a valid text gives its number", text);

  const auto bits = static_cast<uint32_t>(*expected);
  Check(core::StrToIntDef(std::to_string(*expected), ~*expected) == *expected,
        "the decimal form reads back", text);
  Check(core::StrToIntDef("$" + Hex(bits), ~*expected) == *expected, "the $ form reads back", text);
  Check(core::StrToIntDef("-0x" + Hex(~bits + 1u), ~*expected) == *expected,
        "the negated 0x form reads back", text);
  return 0;
}
