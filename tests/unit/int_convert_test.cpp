/*
 * Checks core::StrToIntDef, which turns a whole text into a 32-bit integer or gives back the
 * caller's default. Three tables of decimal, hexadecimal and invalid texts run through one
 * parameterized test with the same default, and a separate test varies the default itself.
 */
#include "core/text/int_convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace core {
namespace {

// No valid case below expects this number, so a fallback cannot be mistaken for a conversion.
constexpr int32_t kDefault = 12345;

struct ConversionCase {
  std::string text;
  int32_t expected;
};

// Test names carry this text, so control bytes are spelled out.
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << '"';
  // The byte must be unsigned: from 0x80 up, a signed char would be negative and b >> 4 would
  // index before the start of kHex.
  for (unsigned char b : c.text) {
    if (b >= 0x20 && b < 0x7F) {
      *os << static_cast<char>(b);
    } else {
      // The high four bits pick the first digit and the low four the second, so a tab, 0x09, is
      // printed as \x09.
      static const char kHex[] = "0123456789ABCDEF";
      *os << "\\x" << kHex[b >> 4] << kHex[b & 0xF];
    }
  }
  *os << '"';
}

class StrToIntDefTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntDefTest, ConvertsOrFallsBackToDefault) {
  EXPECT_EQ(StrToIntDef(GetParam().text, kDefault), GetParam().expected);
}

// Leading spaces, one sign and any number of leading zeros are accepted. INT_MIN needs care: its
// magnitude, 2147483648, does not fit a positive int32_t, yet the text is valid.
INSTANTIATE_TEST_SUITE_P(
    DecimalNumbers, StrToIntDefTest,
    testing::Values(ConversionCase{"0", 0}, ConversionCase{"500", 500}, ConversionCase{"+500", 500},
                    ConversionCase{"-16", -16}, ConversionCase{"-0", 0},
                    ConversionCase{"   42", 42}, ConversionCase{"  -42", -42},
                    ConversionCase{"2147483647", INT_MAX}, ConversionCase{"-2147483648", INT_MIN},
                    ConversionCase{"000000000000000000000000000007", 7},
                    ConversionCase{"-00000000000000000000002147483648", INT_MIN}));

// Hexadecimal digits give a 32-bit pattern, so $FFFFFFFF is -1. A minus sign then negates modulo
// 2^32: -$FFFFFFFF is 1, and -$80000000 comes out as INT_MIN again. Leading zeros do not count
// towards the eight digits.
INSTANTIATE_TEST_SUITE_P(HexadecimalNumbers, StrToIntDefTest,
                         testing::Values(ConversionCase{"0x1F4", 500}, ConversionCase{"0X1F4", 500},
                                         ConversionCase{"$1f4", 500}, ConversionCase{"x1F4", 500},
                                         ConversionCase{"X1f4", 500}, ConversionCase{"-0x10", -16},
                                         ConversionCase{"+$10", 16}, ConversionCase{" 0x10", 16},
                                         ConversionCase{"  -x10", -16}, ConversionCase{"0x0", 0},
                                         ConversionCase{"$FFFFFFFF", -1},
                                         ConversionCase{"$7FFFFFFF", INT_MAX},
                                         ConversionCase{"$80000000", INT_MIN},
                                         ConversionCase{"-$80000000", INT_MIN},
                                         ConversionCase{"-$FFFFFFFF", 1}, ConversionCase{"-$1", -1},
                                         ConversionCase{"$000000000000FFFFFFFF", -1}));

// Spaces are allowed only in front, and a tab not even there. 2147483648 is out of range in
// decimal although $80000000 is accepted, and $100000000 needs a 33rd bit. The last case passes
// its length so that the NUL stays in the text; without it the text would be a valid "5".
INSTANTIATE_TEST_SUITE_P(
    InvalidTextGivesDefault, StrToIntDefTest,
    testing::Values(ConversionCase{"", kDefault}, ConversionCase{" ", kDefault},
                    ConversionCase{"abc", kDefault}, ConversionCase{"305.0", kDefault},
                    ConversionCase{"1,5", kDefault}, ConversionCase{"+", kDefault},
                    ConversionCase{"-", kDefault}, ConversionCase{"- 5", kDefault},
                    ConversionCase{"+ 5", kDefault}, ConversionCase{"5 ", kDefault},
                    ConversionCase{"5x", kDefault}, ConversionCase{"\t5", kDefault},
                    ConversionCase{"--5", kDefault}, ConversionCase{"+-5", kDefault},
                    ConversionCase{"2147483648", kDefault}, ConversionCase{"-2147483649", kDefault},
                    ConversionCase{"99999999999999999999", kDefault}, ConversionCase{"$", kDefault},
                    ConversionCase{"x", kDefault}, ConversionCase{"X", kDefault},
                    ConversionCase{"0x", kDefault}, ConversionCase{"0X", kDefault},
                    ConversionCase{"-0x", kDefault}, ConversionCase{"-$", kDefault},
                    ConversionCase{"$ 10", kDefault}, ConversionCase{"$10 ", kDefault},
                    ConversionCase{"$G", kDefault}, ConversionCase{"$100000000", kDefault},
                    ConversionCase{"0x0x10", kDefault}, ConversionCase{"$$10", kDefault},
                    ConversionCase{"1e3", kDefault},
                    ConversionCase{std::string("5\0", 2), kDefault}));

// INT_MIN and a negative number show that the default comes back as given, whatever its sign or
// size.
TEST(StrToIntDefDefaultTest, DefaultIsReturnedUnchanged) {
  EXPECT_EQ(StrToIntDef("nope", INT_MIN), INT_MIN);
  EXPECT_EQ(StrToIntDef("nope", -50), -50);
}

}  // namespace
}  // namespace core
