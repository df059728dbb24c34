/*
 * Reads and edits single keys directly in the raw bytes of an INI file, without building a tree of
 * sections. `LineReader` cuts the text into offsets, `Interpret` classifies one line, and `Locate`
 * combines the two into the place where `Read` takes a value and `Write` replaces or inserts one.
 * `Remove` walks the lines itself because it needs every occurrence of a key, where `Locate` stops
 * at the first. Nothing is kept between calls: each scans afresh, and the offsets and views it
 * obtains hold only until the bytes change.
 */
#include "core/settings/ini_document.h"

#include <vector>

namespace core {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";

// CR counts because `LineReader` takes off just one CR before an LF; any others remain in the
// line's text.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A plain range test keeps the locale out of it and leaves bytes above 127 unchanged, even where
// `char` is signed.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length test keeps a lone quote from pairing with itself. One pair goes at most, so `''a''`
// becomes `'a'`.
std::string_view StripMatchingQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Offsets of one line in the document: [begin, contentEnd) is its text, [contentEnd, end) its
// line end, which is empty for a last line without one.
struct Line {
  size_t begin = 0;
  size_t contentEnd = 0;
  size_t end = 0;

  bool HasLineEnd() const { return contentEnd != end; }
};

class LineReader {
 public:
  LineReader(std::string_view text, size_t start) : text_(text), next_(start) {}

  std::optional<Line> Next() {
    // Text that ends with a line end yields no extra empty line after it.
    if (next_ >= text_.size()) return std::nullopt;
    Line line;
    line.begin = next_;
    const size_t newline = text_.find('\n', next_);
    if (newline == std::string_view::npos) {
      line.contentEnd = line.end = text_.size();
    } else {
      line.end = newline + 1;
      // The first test keeps the look back inside this line, and inside the text when an LF is its
      // first byte. For "a=1\r\nb" the first line has begin 0, contentEnd 3 and end 5; the second
      // has begin 5 and both ends at 6.
      const bool crBeforeLf = newline > next_ && text_[newline - 1] == '\r';
      line.contentEnd = crBeforeLf ? newline - 1 : newline;
    }
    next_ = line.end;
    return line;
  }

 private:
  std::string_view text_;
  size_t next_;
};

enum class LineKind { kBlank, kSection, kComment, kKey, kOther };

// The views point into the text given to `Interpret`, so they must not be used once that text is
// modified.
struct LineMeaning {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes still on
};

LineMeaning Interpret(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return {LineKind::kBlank, {}, {}};
  if (trimmed.front() == '[') {
    std::string_view name = trimmed.substr(1);
    // Without a "]", `find` gives `npos` and `substr` keeps the whole rest.
    name = name.substr(0, name.find(']'));
    return {LineKind::kSection, TrimBlanks(name), {}};
  }
  // The section and comment tests come before the search for "=", so "[a=b]" is a section and
  // ";a=1" a comment.
  if (trimmed.front() == ';') return {LineKind::kComment, {}, {}};
  const size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return {LineKind::kOther, {}, {}};
  return {LineKind::kKey, TrimBlanks(trimmed.substr(0, equals)),
          TrimBlanks(trimmed.substr(equals + 1))};
}

// Where a key lives, or would go, in the first section of a name.
struct Location {
  bool sectionFound = false;
  // The section's header or its last non-blank line before the key (or before its end).
  Line lastNonBlank;
  std::optional<Line> keyLine;
  LineMeaning key;
};

Location Locate(std::string_view text, size_t start, std::string_view section,
                std::string_view key) {
  Location location;
  LineReader reader(text, start);
  while (const std::optional<Line> line = reader.Next()) {
    const LineMeaning meaning = Interpret(text.substr(line->begin, line->contentEnd - line->begin));
    if (meaning.kind == LineKind::kSection) {
      // Once the section is found, a header of whatever name ends the search, so a new key cannot
      // land in the next section.
      if (location.sectionFound) break;  // later sections of the same name never count
      if (EqualsIgnoringAsciiCase(meaning.name, section)) {
        location.sectionFound = true;
        location.lastNonBlank = *line;
      }
      continue;
    }
    if (!location.sectionFound || meaning.kind == LineKind::kBlank) continue;
    // Blank lines were skipped above, so this stays on the last line with text, which is where
    // `Write` inserts a missing key.
    location.lastNonBlank = *line;
    if (meaning.kind == LineKind::kKey && EqualsIgnoringAsciiCase(meaning.name, key)) {
      location.keyLine = *line;
      location.key = meaning;
      break;
    }
  }
  return location;
}

std::string KeyLine(std::string_view key, std::string_view value, std::string_view lineEnd) {
  std::string line;
  line.reserve(key.size() + 1 + value.size() + lineEnd.size());
  line.append(key).append("=").append(value).append(lineEnd);
  return line;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal sizes also make it valid to index `b` by the length of `a`.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  return IniDocument(std::string(bytes));
}

size_t IniDocument::BodyStart() const {
  return std::string_view(bytes_).starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

std::string_view IniDocument::LineEnd() const {
  const size_t newline = bytes_.find('\n', BodyStart());
  if (newline == std::string::npos || (newline > 0 && bytes_[newline - 1] == '\r')) return kCrLf;
  return kLf;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const Location location = Locate(bytes_, BodyStart(), section, key);
  if (!location.keyLine) return std::nullopt;
  const std::string_view value = StripMatchingQuotes(location.key.value);
  // The value is copied out, so the result stays valid after later writes.
  return std::string(value.substr(0, kMaxValueLength));
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  // This views one of the constants and not `bytes_`, so it survives the edits below.
  const std::string_view lineEnd = LineEnd();
  const Location location = Locate(bytes_, BodyStart(), section, key);

  if (location.keyLine) {
    const Line& line = *location.keyLine;
    // The name is a view into `bytes_`, so the new line is built in a string of its own before the
    // replacement. Only the text before the line end is exchanged: "  Top = 5\r\n" written with 7
    // becomes "Top=7\r\n".
    const std::string replacement =
        KeyLine(location.key.name, value, line.HasLineEnd() ? std::string_view() : lineEnd);
    bytes_.replace(line.begin, line.contentEnd - line.begin, replacement);
    return;
  }

  if (location.sectionFound) {
    const Line& after = location.lastNonBlank;
    // An unterminated last line is closed first: "[S]" given A=1 becomes "[S]\r\nA=1\r\n".
    std::string insertion = after.HasLineEnd() ? std::string() : std::string(lineEnd);
    insertion += KeyLine(key, value, lineEnd);
    bytes_.insert(after.end, insertion);
    return;
  }

  // A document that is empty or holds just the byte-order mark gets no line end before the header.
  if (bytes_.size() > BodyStart() && bytes_.back() != '\n') bytes_.append(lineEnd);
  bytes_.append("[").append(section).append("]").append(lineEnd);
  bytes_.append(KeyLine(key, value, lineEnd));
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  // Lines are collected first and erased afterwards, because the reader views `bytes_` while it
  // runs.
  std::vector<Line> doomed;
  bool inSection = false;
  LineReader reader(bytes_, BodyStart());
  while (const std::optional<Line> line = reader.Next()) {
    const LineMeaning meaning =
        Interpret(std::string_view(bytes_).substr(line->begin, line->contentEnd - line->begin));
    if (meaning.kind == LineKind::kSection) {
      if (inSection) break;  // later sections of the same name never count
      inSection = EqualsIgnoringAsciiCase(meaning.name, section);
    } else if (inSection && meaning.kind == LineKind::kKey &&
               EqualsIgnoringAsciiCase(meaning.name, key)) {
      doomed.push_back(*line);
    }
  }
  // From the last, so that the offsets of the others still hold.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    bytes_.erase(it->begin, it->end - it->begin);
  }
}

}  // namespace core
