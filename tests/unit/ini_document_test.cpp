/*
 * Pins down how IniDocument reads, writes and removes values, byte for byte. Tables of small files
 * feed the parameterized tests: a read case goes through Parse and Read, while a write case goes
 * through Parse, Write and Serialize and is then read back. Removal has a table of its own. The
 * last tests use random bytes and very large inputs to check that the same rules hold for
 * malformed files and that untouched bytes survive.
 */
#include "core/settings/ini_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace core {
namespace {

using namespace std::string_literals;

// --- Reading ------------------------------------------------------------------------------

struct ReadCase {
  std::string name;
  std::string file;
  std::string section;
  std::string key;
  // std::nullopt means the key was not found, which differs from "", the value of a key with
  // nothing after its equals sign.
  std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsValueAsTheProfileFunctionWould) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(IniDocument::Parse(c.file).Read(c.section, c.key), c.expected);
}

// A line is split at its first equals sign, so "Width=a=b" gives "a=b". A line without one is
// passed over and the search goes on, which is why the bare "Width" does not hide "Width=2" below
// it.
const ReadCase kLookupCases[] = {
    {"PlainKey", "[Global]\r\nWidth=500\r\n", "Global", "Width", "500"},
    {"SecondKey", "[Global]\r\nStyle=1\r\nWidth=500\r\n", "Global", "Width", "500"},
    {"MissingKey", "[Global]\r\nWidth=500\r\n", "Global", "Height", std::nullopt},
    {"MissingSection", "[Other]\r\nWidth=500\r\n", "Global", "Width", std::nullopt},
    {"EmptyFile", "", "Global", "Width", std::nullopt},
    {"SectionNameIgnoresCase", "[gLoBaL]\r\nWidth=1\r\n", "GLOBAL", "Width", "1"},
    {"KeyNameIgnoresCase", "[Global]\r\nWIDTH=1\r\n", "Global", "width", "1"},
    {"KeyEndsAtNextSection", "[Global]\r\n[Other]\r\nWidth=1\r\n", "Global", "Width", std::nullopt},
    {"KeyBeforeAnySectionIsUnreachable", "Width=1\r\n[Global]\r\n", "Global", "Width",
     std::nullopt},
    {"EmptySectionName", "[]\r\nWidth=1\r\n", "", "Width", "1"},
    {"LineWithoutEqualsIsNoKey", "[Global]\r\nWidth\r\nWidth=2\r\n", "Global", "Width", "2"},
    {"ValueKeepsFurtherEquals", "[Global]\r\nWidth=a=b\r\n", "Global", "Width", "a=b"},
    {"EmptyValue", "[Global]\r\nWidth=\r\n", "Global", "Width", ""},
    {"SemicolonInValueIsText", "[Global]\r\nWidth=;x\r\n", "Global", "Width", ";x"},
    {"CommentNeverMatches", "[Global]\r\n;Width=1\r\n", "Global", "Width", std::nullopt},
    {"IndentedCommentNeverMatches", "[Global]\r\n  ; Width=1\r\nWidth=2\r\n", "Global", "Width",
     "2"},
    {"CommentedSectionIsNoSection", ";[Global]\r\nWidth=1\r\n", "Global", "Width", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Lookup, IniReadTest, testing::ValuesIn(kLookupCases));

// Blanks are trimmed at the ends only: " 5 0 " becomes "5 0". A section name ends at the first
// closing bracket, or at the line end if there is none, and the rest of the header line is
// dropped, so "[Global]Width=1" holds no key.
const ReadCase kBlankCases[] = {
    {"BlanksAroundKeyAndValue", "[Global]\r\n \t Width \t= \t500 \t\r\n", "Global", "Width", "500"},
    {"BlanksInsideValueStay", "[Global]\r\nWidth= 5 0 \r\n", "Global", "Width", "5 0"},
    {"BlanksBeforeBracket", "  \t[Global]\r\nWidth=1\r\n", "Global", "Width", "1"},
    {"BlanksInsideBrackets", "[ \tGlobal\t ]\r\nWidth=1\r\n", "Global", "Width", "1"},
    {"TextAfterBracketIgnored", "[Global] ; main\r\nWidth=1\r\n", "Global", "Width", "1"},
    {"NameEndsAtFirstBracket", "[Global]x]\r\nWidth=1\r\n", "Global", "Width", "1"},
    {"MissingBracketRunsToLineEnd", "[Global\r\nWidth=1\r\n", "Global", "Width", "1"},
    {"KeyOnHeaderLineIgnored", "[Global]Width=1\r\n", "Global", "Width", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Blanks, IniReadTest, testing::ValuesIn(kBlankCases));

// Trimming comes first, then one matching outer pair of quotes is taken off, so blanks inside the
// quotes survive. A pair needs two characters: a single quote mark is not its own partner and
// stays in the value.
const ReadCase kQuoteCases[] = {
    {"DoubleQuotes", "[S]\r\nK=  \"  5 \"  \r\n", "S", "K", "  5 "},
    {"SingleQuotes", "[S]\r\nK='x'\r\n", "S", "K", "x"},
    {"OnlyOuterPair", "[S]\r\nK=\"'x'\"\r\n", "S", "K", "'x'"},
    {"MismatchedKept", "[S]\r\nK=\"x'\r\n", "S", "K", "\"x'"},
    {"LoneQuoteKept", "[S]\r\nK=\"\r\n", "S", "K", "\""},
    {"EmptyQuotes", "[S]\r\nK=\"\"\r\n", "S", "K", ""},
    {"QuoteOnlyAtStartKept", "[S]\r\nK=\"5\r\n", "S", "K", "\"5"},
    {"QuotedKeyNameIsLiteral", "[S]\r\n\"K\"=1\r\n", "S", "K", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Quotes, IniReadTest, testing::ValuesIn(kQuoteCases));

// The search ends with the first section of the name, even when the key is not in it. In the last
// case K=2 sits in the second [S] and is therefore not found.
const ReadCase kDuplicateCases[] = {
    {"FirstKeyWins", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
    {"FirstSectionWins", "[S]\r\nK=1\r\n[s]\r\nK=2\r\n", "S", "K", "1"},
    {"LaterSectionNeverSearched", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nK=2\r\n", "S", "K", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Duplicates, IniReadTest, testing::ValuesIn(kDuplicateCases));

// The s suffix keeps the NUL bytes, where a plain literal would end at the first one. Ignoring
// case does not reach bytes above 0x7F: \xC4 and \xE4 differ by 0x20, as an ASCII letter's two
// cases do, yet they are different names.
const ReadCase kEncodingCases[] = {
    {"LfLines", "[S]\nA=1\nK=2\n", "S", "K", "2"},
    {"NoFinalLineEnd", "[S]\r\nK=2", "S", "K", "2"},
    {"MixedLineEnds", "[S]\nA=1\r\nK=2\n", "S", "K", "2"},
    {"StrayCarriageReturns", "[S]\r\r\nK=2\r\r\n", "S", "K", "2"},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBF[S]\r\nK=2\r\n", "S", "K", "2"},
    {"NulBytesAreText", "\0\0\r\n[S]\r\nK=1\0x\r\n"s, "S", "K", "1\0x"s},
    {"EightBitBytesCompareExactly", "[\xC4]\r\nK=1\r\n", "\xE4", "K", std::nullopt},
    {"EightBitSectionName", "[\xC4]\r\nK=1\r\n", "\xC4", "K", "1"},
    {"OnlyByteOrderMark", "\xEF\xBB\xBF", "S", "K", std::nullopt},
    {"NoLineEndAtAll", "[S]K=1", "S", "K", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Encoding, IniReadTest, testing::ValuesIn(kEncodingCases));

// Puts edge on both sides of inner, so a quote mark and 7 give a quoted 7.
std::string Enclosed(std::string_view edge, std::string_view inner) {
  std::string text(edge);
  text.append(inner).append(edge);
  return text;
}

// The order matters at the limit. A quoted value of kMaxValueLength bytes is two bytes over it in
// the file; cutting first would lose the closing quote and leave the opening one in the result.
TEST(IniReadLengthTest, ValueIsCutAfterTrimmingAndUnquoting) {
  const std::string longest(IniDocument::kMaxValueLength, '7');
  // Two bytes over the limit, with digits unlike the 7s, so a cut at the wrong place shows in the
  // comparison.
  const std::string tooLong = longest + "89";
  struct {
    std::string value;
    std::string expected;
  } cases[] = {
      {longest, longest},
      {tooLong, longest},
      {Enclosed("   ", longest), longest},  // blanks do not count
      {Enclosed("\"", longest), longest},   // quotes do not count
      {Enclosed("\"", tooLong), longest},   // the cut falls inside the quotes
      {Enclosed("'", std::string(5000, 'a')), std::string(IniDocument::kMaxValueLength, 'a')},
  };
  for (const auto& c : cases) {
    const IniDocument doc = IniDocument::Parse(std::string("[S]\r\nK=").append(c.value));
    EXPECT_EQ(doc.Read("S", "K"), c.expected) << "value of " << c.value.size() << " bytes";
  }
}

// --- Writing ------------------------------------------------------------------------------

struct WriteCase {
  std::string name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  // The whole file after the write, so a byte changed anywhere else fails the case too.
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyWhatTheWriteNeeds) {
  const WriteCase& c = GetParam();
  IniDocument doc = IniDocument::Parse(c.before);
  doc.Write(c.section, c.key, c.value);
  EXPECT_EQ(doc.Serialize(), c.after);
  // Read trims and unquotes, so this holds only for values without outer blanks or a pair of
  // quotes. Keep new cases to such values.
  EXPECT_EQ(doc.Read(c.section, c.key), c.value);
}

// The key's line is rebuilt from the file's spelling of the name, an equals sign, the new value
// and the line's own ending: "  K \t=  1  \r\n" becomes "K=9\r\n". A last line without an ending
// gains one in the style of the file.
const WriteCase kReplaceCases[] = {
    {"InPlace", "[S]\r\nA=1\r\nK=2\r\nB=3\r\n", "S", "K", "9", "[S]\r\nA=1\r\nK=9\r\nB=3\r\n"},
    {"KeepsFileSpellingOfName", "[S]\r\nWIDTH=1\r\n", "s", "Width", "9", "[S]\r\nWIDTH=9\r\n"},
    {"DropsBlanksOfTheLine", "[S]\r\n  K \t=  1  \r\nB=3\r\n", "S", "K", "9",
     "[S]\r\nK=9\r\nB=3\r\n"},
    {"KeepsLfLineEnd", "[S]\nK=1\nB=3\n", "S", "K", "9", "[S]\nK=9\nB=3\n"},
    {"KeepsLineEndOfMixedFile", "[S]\r\nK=1\nB=3\r\n", "S", "K", "9", "[S]\r\nK=9\nB=3\r\n"},
    {"LastLineGetsLineEnd", "[S]\r\nK=1", "S", "K", "9", "[S]\r\nK=9\r\n"},
    {"LastLineGetsLfInLfFile", "[S]\nK=1", "S", "K", "9", "[S]\nK=9\n"},
    {"EmptyValue", "[S]\r\nK=1\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
    {"FirstOfDuplicateKeys", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "9", "[S]\r\nK=9\r\nK=2\r\n"},
    {"FirstOfDuplicateSections", "[S]\r\nK=1\r\n[S]\r\nK=2\r\n", "S", "K", "9",
     "[S]\r\nK=9\r\n[S]\r\nK=2\r\n"},
    {"QuotedValueReplacedWhole", "[S]\r\nK=\"1\"\r\n", "S", "K", "9", "[S]\r\nK=9\r\n"},
};
INSTANTIATE_TEST_SUITE_P(ExistingKey, IniWriteTest, testing::ValuesIn(kReplaceCases));

// A new key goes below the section's last line that is not blank, and a comment counts as such a
// line. In "A=1\n\n\n" it lands right after A=1, so the blank lines still separate the section
// from what follows.
const WriteCase kAddKeyCases[] = {
    {"AfterLastKey", "[S]\r\nA=1\r\n", "S", "K", "9", "[S]\r\nA=1\r\nK=9\r\n"},
    {"BeforeBlankLinesAndNextSection", "[S]\r\nA=1\r\n\r\n \r\n[T]\r\nK=5\r\n", "S", "K", "9",
     "[S]\r\nA=1\r\nK=9\r\n\r\n \r\n[T]\r\nK=5\r\n"},
    {"BeforeTrailingBlankLines", "[S]\nA=1\n\n\n", "S", "K", "9", "[S]\nA=1\nK=9\n\n\n"},
    {"AfterTrailingComment", "[S]\r\nA=1\r\n; about T\r\n[T]\r\n", "S", "K", "9",
     "[S]\r\nA=1\r\n; about T\r\nK=9\r\n[T]\r\n"},
    {"CommentedKeyStays", "[S]\r\n;K=1\r\n", "S", "K", "9", "[S]\r\n;K=1\r\nK=9\r\n"},
    {"UnderHeaderOnly", "[S]\r\n[T]\r\n", "S", "K", "9", "[S]\r\nK=9\r\n[T]\r\n"},
    {"HeaderWithoutLineEnd", "[S]", "S", "K", "9", "[S]\r\nK=9\r\n"},
    {"LastKeyWithoutLineEnd", "[S]\nA=1", "S", "K", "9", "[S]\nA=1\nK=9\n"},
    {"IntoFirstOfDuplicateSections", "[S]\r\nA=1\r\n[S]\r\nK=2\r\n", "S", "K", "9",
     "[S]\r\nA=1\r\nK=9\r\n[S]\r\nK=2\r\n"},
    {"KeyOutsideSectionsIgnored", "K=1\r\n[S]\r\n", "S", "K", "9", "K=1\r\n[S]\r\nK=9\r\n"},
};
INSTANTIATE_TEST_SUITE_P(MissingKey, IniWriteTest, testing::ValuesIn(kAddKeyCases));

// A missing section is appended at the end of the file with no blank line before it. An
// unterminated last line is ended first, or the header would run on from it: "junk" becomes
// "junk\r\n[S]\r\n". A file without line ends gets CR LF.
const WriteCase kAddSectionCases[] = {
    {"EmptyFileUsesCrLf", "", "S", "K", "9", "[S]\r\nK=9\r\n"},
    {"AtEndOfCrLfFile", "[T]\r\nA=1\r\n", "S", "K", "9", "[T]\r\nA=1\r\n[S]\r\nK=9\r\n"},
    {"AtEndOfLfFile", "[T]\nA=1\n", "S", "K", "9", "[T]\nA=1\n[S]\nK=9\n"},
    {"AfterMissingFinalLineEnd", "[T]\nA=1", "S", "K", "9", "[T]\nA=1\n[S]\nK=9\n"},
    {"AfterTrailingBlankLines", "[T]\r\n\r\n", "S", "K", "9", "[T]\r\n\r\n[S]\r\nK=9\r\n"},
    {"FileWithoutAnyLineEnd", "junk", "S", "K", "9", "junk\r\n[S]\r\nK=9\r\n"},
    {"ByteOrderMarkKept", "\xEF\xBB\xBF[T]\nA=1\n", "S", "K", "9",
     "\xEF\xBB\xBF[T]\nA=1\n[S]\nK=9\n"},
    {"OnlyByteOrderMark", "\xEF\xBB\xBF", "S", "K", "9", "\xEF\xBB\xBF[S]\r\nK=9\r\n"},
    {"CommentedHeaderIsNoSection", ";[S]\r\n", "S", "K", "9", ";[S]\r\n[S]\r\nK=9\r\n"},
};
INSTANTIATE_TEST_SUITE_P(MissingSection, IniWriteTest, testing::ValuesIn(kAddSectionCases));

// Z goes below A=1 and is then the last line that is not blank, so Y goes below Z. The write to B
// between them replaces its line in place and must not move the insertion point.
TEST(IniWriteTest, SuccessiveNewKeysKeepTheirOrder) {
  IniDocument doc = IniDocument::Parse("[S]\r\nB=1\r\nA=1\r\n\r\n[T]\r\n");
  doc.Write("S", "Z", "");
  doc.Write("S", "B", "");
  doc.Write("S", "Y", "");
  EXPECT_EQ(doc.Serialize(), "[S]\r\nB=\r\nA=1\r\nZ=\r\nY=\r\n\r\n[T]\r\n");
}

// --- Removing -----------------------------------------------------------------------------

// Every case takes K out of [S].
TEST(IniRemoveTest, TakesOutTheKeysLinesAndNothingElse) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // Unlike a write, which changes the first of duplicate keys, a removal takes out all of them
  // within the first matching section. Where the key or section is missing, the bytes must come
  // back unchanged.
  const Case cases[] = {
      {"between others", "[S]\r\nA=1\r\nK=2\r\nB=3\r\n", "[S]\r\nA=1\r\nB=3\r\n"},
      {"any case, blanks around", "[s]\r\n  k \t= 2\r\nB=3\r\n", "[s]\r\nB=3\r\n"},
      {"the section's last key: header and comments stay", "; mine\r\n[S]\r\n; why\r\nK=2\r\n",
       "; mine\r\n[S]\r\n; why\r\n"},
      {"last line without a line end", "[S]\nA=1\nK=2", "[S]\nA=1\n"},
      {"every one of duplicate keys", "[S]\r\nK=1\r\nA=1\r\nK=2\r\n", "[S]\r\nA=1\r\n"},
      {"first of duplicate sections only", "[S]\r\nK=1\r\n[S]\r\nK=2\r\n", "[S]\r\n[S]\r\nK=2\r\n"},
      {"other sections' keys of the name stay", "[T]\r\nK=1\r\n[S]\r\nK=2\r\n[U]\r\nK=3\r\n",
       "[T]\r\nK=1\r\n[S]\r\n[U]\r\nK=3\r\n"},
      {"a commented key stays", "[S]\r\n;K=1\r\n", "[S]\r\n;K=1\r\n"},
      {"a key before every section is none", "K=1\r\n[S]\r\n", "K=1\r\n[S]\r\n"},
      {"missing key", "[S]\r\nA=1\r\n", "[S]\r\nA=1\r\n"},
      {"missing section", "[T]\r\nK=1\r\n", "[T]\r\nK=1\r\n"},
      {"empty file", "", ""},
      {"byte-order mark kept", "\xEF\xBB\xBF[S]\nK=1\nA=2\n", "\xEF\xBB\xBF[S]\nA=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc = IniDocument::Parse(c.before);
    doc.Remove("S", "K");
    EXPECT_EQ(doc.Serialize(), c.after);
    // Leaving a duplicate in the first section would let its value surface here. A K in a second
    // [S] may stay, because Read does not search there.
    EXPECT_EQ(doc.Read("S", "K"), std::nullopt);
  }
}

// --- Robustness ---------------------------------------------------------------------------

// Bytes that mean something to the parser, so random files hit every branch.
std::string RandomIniBytes(std::mt19937& rng, size_t length) {
  // The s suffix keeps the NUL and all that follows it. CR and LF appear twice to make line ends
  // likelier, and since bytes are picked one by one they also turn up apart.
  static const std::string alphabet = "[]=;'\" \t\v\r\n\r\nSKsk\0\xEF\xBB\xBF\xFFx1"s;
  // The distribution includes both of its bounds, hence the minus one.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string bytes(length, '\0');
  for (char& b : bytes) b = alphabet[pick(rng)];
  return bytes;
}

TEST(IniRobustnessTest, WrittenValueReadsBackFromAnyBytes) {
  // The fixed seed repeats the same files on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 rng(20240611);
  // A length of zero is possible, so empty files take part as well.
  std::uniform_int_distribution<size_t> length(0, 200);
  for (int round = 0; round < 2000; ++round) {
    const std::string before = RandomIniBytes(rng, length(rng));
    IniDocument doc = IniDocument::Parse(before);
    doc.Write("S", "K", "42");
    ASSERT_EQ(doc.Read("S", "K"), "42") << testing::PrintToString(before);
    // A second write finds the key the first one made and changes nothing else.
    const std::string once = doc.Serialize();
    doc.Write("S", "K", "42");
    ASSERT_EQ(doc.Serialize(), once) << testing::PrintToString(before);
    // Random files may hold several K lines in the first [S], so this also tests that removal
    // leaves none of them behind.
    doc.Remove("S", "K");
    ASSERT_EQ(doc.Read("S", "K"), std::nullopt) << testing::PrintToString(before);
  }
}

TEST(IniRobustnessTest, MegabyteLineIsJustALongValue) {
  const std::string hugeValue(1 << 20, 'x');
  IniDocument doc = IniDocument::Parse("[S]\r\nJunk=" + hugeValue + "\r\nK=7\r\n");
  EXPECT_EQ(doc.Read("S", "K"), "7");
  // The cut applies to the value returned, not to the document: Serialize below must still give
  // back all 1,048,576 bytes of the line.
  EXPECT_EQ(doc.Read("S", "Junk"), std::string(IniDocument::kMaxValueLength, 'x'));
  doc.Write("S", "K", "8");
  EXPECT_EQ(doc.Serialize(), "[S]\r\nJunk=" + hugeValue + "\r\nK=8\r\n");
}

// Speed is the benchmark's business (BM_HostileFile_*); this keeps 10 MiB files working, and a
// quadratic slip would show here as a test that never ends.
TEST(IniRobustnessTest, LargeFilesAreReadAndWritten) {
  constexpr size_t kTenMiB = 10u << 20;
  std::string manyLines;
  // The loop adds 30 bytes at a time and can overshoot by at most 29, so the spare 64 avoid a late
  // reallocation.
  manyLines.reserve(kTenMiB + 64);
  while (manyLines.size() < kTenMiB) manyLines += "[Other]\r\nKey=Value\r\n; note\r\n\r\n";
  // The opposite extreme: a single line without a section, a name or a line end.
  std::string oneLine(kTenMiB, '=');

  // Pointers keep the list from copying both 10 MiB strings.
  for (const std::string* bytes : {&manyLines, &oneLine}) {
    IniDocument doc = IniDocument::Parse(*bytes);
    // The first write has to create [Global] at the end of the file; the other five find it there
    // and add to it.
    for (const char* key : {"A", "B", "C", "D", "E", "F"}) {
      EXPECT_EQ(doc.Read("Global", key), std::nullopt);
      doc.Write("Global", key, "1");
    }
    EXPECT_EQ(doc.Read("Global", "F"), "1");
    // The new section goes at the end, so the original bytes must remain an exact prefix.
    // Comparing to zero also keeps megabytes of text out of a failure message.
    EXPECT_EQ(doc.Serialize().compare(0, bytes->size(), *bytes), 0);
  }
}

}  // namespace
}  // namespace core
