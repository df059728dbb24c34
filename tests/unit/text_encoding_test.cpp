/*
 * Takes the bytes of settings files through DecodeText and back through EncodeText. The encoding
 * found on the way in has to be handed to EncodeText with the text, as it decides the form of the
 * bytes written. Text from a UTF-16 file is UTF-8 in memory, so an IniDocument can read and change
 * it between the two calls.
 */
#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include "core/settings/ini_document.h"

namespace {

using core::TextEncoding;

// Low byte first: U+1F600 comes as the two units D83D DE00 and goes out as 3D D8 00 DE.
std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(TextEncoding, EightBitFilesPassThroughByteForByte) {
  // The length is given because the text holds a zero byte, where a plain literal would end: 10
  // bytes of section line, 7 of Style=1, 3 odd ones and 2 of line end make 22.
  const std::string bytes("[Global]\r\nStyle=1\xE9\x00\xFF\r\n", 22);
  const auto decoded = core::DecodeText(bytes);
  EXPECT_EQ(decoded.encoding, TextEncoding::kEightBit);
  EXPECT_EQ(decoded.text, bytes);
  EXPECT_EQ(core::EncodeText(decoded.text, decoded.encoding), bytes);
}

TEST(TextEncoding, Utf16FilesReadAsTextAndComeBackTheSame) {
  const std::string file = Utf16Le(u"\uFEFF; Notepad \u00E9\U0001F600\r\n[Global]\r\nStyle=2\r\n");
  const auto decoded = core::DecodeText(file);
  EXPECT_EQ(decoded.encoding, TextEncoding::kUtf16Le);
  EXPECT_EQ(decoded.text,
            "\xEF\xBB\xBF; Notepad \xC3\xA9\xF0\x9F\x98\x80\r\n[Global]\r\nStyle=2\r\n");
  EXPECT_EQ(core::EncodeText(decoded.text, decoded.encoding), file);
}

TEST(TextEncoding, SettingsInAUtf16FileAreReadAndUpdatedInPlace) {
  const std::string file = Utf16Le(u"\uFEFF[Global]\r\nStyle=2\r\nLeft=150\r\n");
  const auto decoded = core::DecodeText(file);
  // The decoded text still starts with the mark's bytes EF BB BF, so the parser has to find
  // [Global] behind them.
  auto doc = core::IniDocument::Parse(decoded.text);
  EXPECT_EQ(doc.Read("Global", "Style"), "2");
  doc.Write("Global", "Left", "151");
  EXPECT_EQ(core::EncodeText(doc.Serialize(), decoded.encoding),
            Utf16Le(u"\uFEFF[Global]\r\nStyle=2\r\nLeft=151\r\n"));
}

TEST(TextEncoding, BrokenInputNeverFailsAndBecomesReplacementCharacters) {
  struct Case {
    std::string file;
    std::string text;
  };
  const Case cases[] = {
      {Utf16Le(u"\uFEFFa") + "b",
       "\xEF\xBB\xBF"
       "a\xEF\xBF\xBD"},  // odd length
      {Utf16Le(u"\uFEFF") + std::string("\x00\xD8", 2) + Utf16Le(u"x"),
       "\xEF\xBB\xBF\xEF\xBF\xBDx"},  // a high surrogate with no low one after it
      {Utf16Le(u"\uFEFF") + std::string("\x00\xDC", 2),
       "\xEF\xBB\xBF\xEF\xBF\xBD"},  // a low surrogate alone
      {"\xFF\xFE", "\xEF\xBB\xBF"},  // the mark alone
  };
  for (const auto& c : cases) EXPECT_EQ(core::DecodeText(c.file).text, c.text);
  // Stray bytes in text bound for a UTF-16 file.
  EXPECT_EQ(core::EncodeText("a\xFF"
                             "b\xC3",
                             TextEncoding::kUtf16Le),
            Utf16Le(u"\uFEFFa\uFFFDb\uFFFD"));
}

}  // namespace
