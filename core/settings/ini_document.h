#pragma once
// An INI file held as its bytes, read and updated the way Windows' private-profile functions
// (GetPrivateProfileStringA, WritePrivateProfileStringA) treat a hand-edited file.
//
// Reading
// - Lines end with LF or CR LF; the last line needs no line end. A UTF-8 byte-order mark at the
//   very start is skipped. Any other byte (NUL, binary, 8-bit text) is ordinary text.
// - "Blanks" are space, tab, vertical tab and a stray CR; they are trimmed from both ends of
//   every line, of a key's name and of its value.
// - A line whose first non-blank character is "[" starts a section. Its name runs to the first
//   "]" (or to the end of the line when there is none) and is trimmed; text after the "]" is
//   ignored. "[]" names the empty section.
// - A line whose first non-blank character is ";" is a comment: it never matches a key, even if
//   it holds "=".
// - Any other line that holds "=" is a key: its name is the text before the first "=", its value
//   the text after it. A line without "=" is not a key. Keys before the first section belong to
//   no section and cannot be read.
// - Section and key names match case-insensitively (ASCII letters only; other bytes must be
//   equal).
// - Duplicates: only the first section of a name counts; later sections of the same name are
//   never searched (Windows ignores them too). Within that section the first key of a name wins.
// - A value enclosed in a matching pair of single or double quotes loses that outer pair (blanks
//   inside the quotes stay). Then it is cut to kMaxValueLength characters, the most that the
//   caller's 2048-byte buffer receives from the profile function.
//
// Writing
// - An existing key (its first occurrence in the first matching section) has its line replaced
//   by "Name=value", keeping the name as the file spells it; the line keeps its line end, and a
//   last line without one gets one.
// - A missing key is added at the end of the first matching section: after its last non-blank
//   line (comments count), before any blank lines that separate it from the next section.
// - A missing section is added at the end of the file as "[Section]" and "Key=value", after a
//   line end if the file does not end with one.
// - Every other byte stays as it was: other sections, comments, unknown keys, blank lines, the
//   byte-order mark and the line ends of existing lines.
// - New line ends follow the file: LF when its first line ends with LF alone, otherwise CR LF
//   (also for an empty or new file, and for one without any line end).
// - The value is written as given; it must hold no line break.
//
// Removing
// - Every line of the key in the first matching section goes, its line end with it, so that a
//   read finds the key no more. The section's header, its comments, its other keys and every
//   other byte stay, even when the section is left without keys.
//
// Every operation is a single pass over the bytes, so large or odd files cost linear time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// Whether two names are the same but for the case of ASCII letters, as section and key names,
// and the words the settings file holds, are compared. Other bytes must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

class IniDocument {
 public:
  // The longest value that a read returns.
  static constexpr size_t kMaxValueLength = 2047;

  // An empty document: a file that does not exist yet.
  IniDocument() = default;

  static IniDocument Parse(std::string_view bytes);

  // The value of `key` in `section`, or nothing when the section or the key is missing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  void Write(std::string_view section, std::string_view key, std::string_view value);
  void Remove(std::string_view section, std::string_view key);

  // The bytes of the file, with every write applied.
  std::string Serialize() const { return bytes_; }

 private:
  explicit IniDocument(std::string bytes) : bytes_(std::move(bytes)) {}

  size_t BodyStart() const;
  std::string_view LineEnd() const;

  std::string bytes_;
};

}  // namespace core
