#pragma once
// Text to 32-bit integer, with the rules that every value in the settings file is read by.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Converts `text` to an integer, or gives `def` when the text is not a valid number.
//
// Valid text: any number of spaces; an optional "+" or "-"; then either decimal digits whose
// value lies in the signed 32-bit range, or a hexadecimal marker ("$", "x", "X", "0x", "0X")
// followed by hexadecimal digits (either case) whose value fits in 32 bits. Nothing may follow.
// A hexadecimal value is a 32-bit pattern ("$FFFFFFFF" is -1) and a "-" before the marker
// negates it with wrap-around ("-$80000000" is INT32_MIN, "-$FFFFFFFF" is 1). A text of at least
// three characters that starts with "0x" or "0X" has those two replaced by "$" first, which only
// matters for the marker's position, not for the value.
int32_t StrToIntDef(std::string_view text, int32_t def);

// `value` in `digits` upper-case hexadecimal digits, the lowest `digits` nibbles ("%0*X" of
// printf, whose formatting the Windows program does without: it would add more than 10 KiB).
std::string HexDigits(uint32_t value, int32_t digits);

}  // namespace core
