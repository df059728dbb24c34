#pragma once
// Settings files come as 8-bit text, or as "Unicode" (UTF-16 little-endian with its byte-order
// mark), which Windows' own editors write and Windows' profile functions read and keep. The
// settings logic works on 8-bit text; these turn a file into that and back into its own form.

#include <string>
#include <string_view>

namespace core {

enum class TextEncoding { kEightBit, kUtf16Le };

struct DecodedText {
  TextEncoding encoding = TextEncoding::kEightBit;
  std::string text;  // 8-bit bytes as they were, or the UTF-16 text as UTF-8
};

// A file that begins with FF FE is UTF-16 LE; every other file is taken byte for byte.
DecodedText DecodeText(std::string_view fileBytes);

// The bytes of `text` in `encoding`. UTF-8 that does not decode (a stray byte) becomes U+FFFD.
std::string EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace core
