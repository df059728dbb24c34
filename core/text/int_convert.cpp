/*
 * Reads text as a 32-bit integer and prints numbers as hexadecimal digits. Convert skips spaces
 * and a sign, then a marker decides whether the hexadecimal or the decimal parser takes the rest.
 * Each parser gives nullopt for text it cannot take, and StrToIntDef turns that into the caller's
 * default.
 */
#include "core/text/int_convert.h"

#include <cstddef>
#include <optional>
#include <string>

namespace core {
namespace {

constexpr int64_t kMaxDecimalMagnitude = 2147483648LL;  // |INT32_MIN|
constexpr uint64_t kMaxHexValue = 0xFFFFFFFFULL;

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithZeroX(std::string_view s) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

// Length of the hexadecimal marker at the start of `s`, or 0 when there is none.
size_t HexMarkerLength(std::string_view s) {
  if (s.empty()) return 0;
  if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') return 1;
  if (StartsWithZeroX(s)) return 2;
  return 0;
}

// The 32-bit pattern of `digits` (all of them hexadecimal), or nothing when it is empty, holds a
// non-digit, or needs more than 32 bits. Leading zeros are free.
std::optional<uint32_t> ParseHexPattern(std::string_view digits) {
  // A marker with nothing after it, such as "$", is no number.
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(digit);
    // Checking after each digit keeps `value` within 32 bits before the next step, so the
    // multiplication cannot overflow 64 bits however long the text is.
    if (value > kMaxHexValue) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

// The value of the digits without their sign. It may reach 2147483648, one more than INT32_MAX, so
// that "-2147483648" gets through; Convert refuses that magnitude when there is no minus.
std::optional<int64_t> ParseDecimalMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMaxDecimalMagnitude) return std::nullopt;
  }
  return value;
}

std::optional<int32_t> Convert(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::string_view rest = s.substr(i);
  if (const size_t marker = HexMarkerLength(rest); marker > 0) {
    const std::optional<uint32_t> pattern = ParseHexPattern(rest.substr(marker));
    if (!pattern) return std::nullopt;
    // Unsigned negation wraps, which is what turns "-$80000000" into INT32_MIN.
    const uint32_t bits = negative ? 0u - *pattern : *pattern;
    return static_cast<int32_t>(bits);
  }
  const std::optional<int64_t> magnitude = ParseDecimalMagnitude(rest);
  if (!magnitude) return std::nullopt;
  const int64_t value = negative ? -*magnitude : *magnitude;
  // Stops "2147483648" without a minus; the lower end needs no check, since the magnitude is
  // already limited.
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t StrToIntDef(std::string_view text, int32_t def) {
  // A bare "0x" is too short for this branch and still gives the default, because Convert finds no
  // digits after the marker.
  if (text.size() >= 3 && StartsWithZeroX(text)) {
    std::string replaced = "$";
    replaced.append(text.substr(2));
    return Convert(replaced).value_or(def);
  }
  return Convert(text).value_or(def);
}

std::string HexDigits(uint32_t value, int32_t digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  // Fills from the right, four bits a step: 0x1AF gives "AF" in two digits and "001AF" in five.
  for (auto it = text.rbegin(); it != text.rend(); ++it, value >>= 4) *it = kHex[value & 0xF];
  return text;
}

}  // namespace core
