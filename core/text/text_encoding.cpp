/*
 * Converts file bytes to the text the settings logic works on, and back. DecodeText turns marked
 * UTF-16 into UTF-8 and reports which form it found; EncodeText needs that same encoding to give
 * the file its form back. In the UTF-16 case damaged pieces become U+FFFD in either direction
 * instead of stopping the conversion, while 8-bit text passes through unchanged.
 */
#include "core/text/text_encoding.h"

#include <cstdint>

namespace core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first byte carries the length and the top bits, each later byte six more bits: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16Le(std::string& out, char32_t c) {
  auto unit = [&out](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  };
  if (c < 0x10000) {
    unit(c);
  } else {
    // The subtraction leaves 20 bits, ten for each surrogate: U+1F600 becomes D83D DE00.
    c -= 0x10000;
    unit(0xD800 | (c >> 10));
    unit(0xDC00 | (c & 0x3FF));
  }
}

// Next code point of UTF-8 text at `i`; malformed input yields U+FFFD for one byte.
char32_t NextUtf8(std::string_view s, size_t& i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  // The leading one bits of the first byte give the length; 0 marks a byte that cannot start a
  // character, such as 80 to BF.
  size_t length = b0 < 0x80           ? 1
                  : (b0 >> 5) == 0x6  ? 2
                  : (b0 >> 4) == 0xE  ? 3
                  : (b0 >> 3) == 0x1E ? 4
                                      : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return length == 1 ? b0 : kReplacement;
  }
  // The mask strips the length bits: for E2, length 3, it is 0x0F and leaves 2.
  char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the first byte is passed over, so whole characters behind it survive: E2 41 42 gives
      // U+FFFD, 'A', 'B'.
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // A sequence of the right shape is consumed whole even when its value is refused: C0 80, an
  // overlong zero, gives a single U+FFFD.
  i += length;
  const bool overlong = c < kSmallest[length];
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  return overlong || surrogate || c > 0x10FFFF ? kReplacement : c;
}

}  // namespace

DecodedText DecodeText(std::string_view bytes) {
  DecodedText out;
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    out.text.assign(bytes);
    return out;
  }
  out.encoding = TextEncoding::kUtf16Le;
  out.text.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  auto unit = [&bytes](size_t k) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                 (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
  };
  for (size_t k = 0; k < units; ++k) {
    const char16_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
        unit(k + 1) <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step
      // of k below skips the second half.
      AppendUtf8(out.text, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out.text, kReplacement);
    } else {
      AppendUtf8(out.text, u);  // the byte-order mark too: it comes back on the way out
    }
  }
  if (bytes.size() % 2 != 0) AppendUtf8(out.text, kReplacement);  // a cut-off last unit
  return out;
}

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kEightBit) return std::string(text);
  std::string out;
  // Enough for the largest result: no UTF-8 byte yields more than two bytes of UTF-16, and an
  // added mark takes two.
  out.reserve(text.size() * 2 + 2);
  // The byte-order mark is part of the text when it came from a UTF-16 file; a text without
  // one still needs it, or the file would no longer read as UTF-16.
  if (text.substr(0, 3) != "\xEF\xBB\xBF") AppendUtf16Le(out, 0xFEFF);
  // NextUtf8 moves `i` itself, by at least one byte, which is what ends the loop.
  for (size_t i = 0; i < text.size();) AppendUtf16Le(out, NextUtf8(text, i));
  return out;
}

}  // namespace core
