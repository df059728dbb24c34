// Arbitrary bytes as "options.ini": reading must never fail, and saving must give back exactly
// what was saved while leaving everything outside the ruler's own section as it was. The unit
// and the monitors' calibrations, the marks, guides, opacity, pointer marker and loupe read as
// what they say where valid and fall back otherwise.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/look/look_part.h"
#include "core/loupe/loupe.h"
#include "core/loupe/loupe_model.h"
#include "core/measure/measure_part.h"
#include "core/overlay/overlay_part.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings.h"
#include "core/text/int_convert.h"

namespace {

using core::IniDocument;
using core::Settings;
using core::SettingsDefaultsInput;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings_fuzz: broken: %s\n", what);
  std::abort();
}

constexpr std::string_view kKeys[] = {core::kStyleKey, core::kLeftKey,   core::kTopKey,
                                      core::kWidthKey, core::kHeightKey, core::kDirectionKey};

// Screens from the ordinary to sizes no screen has, so the centring defaults see every sign.
constexpr SettingsDefaultsInput kScreens[] = {
    {1920, 1040, 600, 60},
    {0, 0, 0, 0},
    {799, 599, 32767, 1},
    {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
};

// ---- an independent reading of the file's lines, to judge what a write may touch ----

struct TextLine {
  size_t begin = 0;
  size_t end = 0;            // past the line end
  std::string_view content;  // without "\n" or "\r\n"
};

std::vector<TextLine> SplitLines(std::string_view text, size_t start) {
  std::vector<TextLine> lines;
  size_t begin = start;
  while (begin < text.size()) {
    size_t stop = begin;
    while (stop < text.size() && text[stop] != '\n') ++stop;
    TextLine line{begin, stop < text.size() ? stop + 1 : stop, text.substr(begin, stop - begin)};
    if (stop < text.size() && !line.content.empty() && line.content.back() == '\r') {
      line.content.remove_suffix(1);
    }
    lines.push_back(line);
    begin = line.end;
  }
  return lines;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view t = Trim(content);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const std::string_view inside = t.substr(1);
  return Trim(inside.substr(0, inside.find(']')));
}

// A line that a write of one of the six keys may replace.
bool IsSettingsKeyLine(std::string_view content) {
  const std::string_view t = Trim(content);
  if (t.empty() || t[0] == '[' || t[0] == ';') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  for (std::string_view key : kKeys) {
    if (SameName(Trim(t.substr(0, eq)), key)) return true;
  }
  return false;
}

size_t BodyStart(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// A last line without a line end gets one on writing, and a CR it ended with then belongs to
// that CR LF, so lines compare without their trailing CRs (blanks to every reader anyway).
std::string_view WithoutTrailingCrs(std::string_view s) {
  while (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

// `needles` appear in `haystack` in the same order, other lines in between allowed.
bool IsSubsequence(const std::vector<std::string_view>& needles,
                   const std::vector<TextLine>& haystack) {
  size_t n = 0;
  for (const TextLine& line : haystack) {
    if (n < needles.size() && WithoutTrailingCrs(line.content) == WithoutTrailingCrs(needles[n])) {
      ++n;
    }
  }
  return n == needles.size();
}

// Everything before the first [Global] section and from the section after it stays byte for
// byte; inside it, only lines of the six keys may change and new lines may appear.
void CheckForeignBytesKept(std::string_view in, std::string_view out) {
  const std::vector<TextLine> lines = SplitLines(in, BodyStart(in));
  size_t header = lines.size();
  for (size_t i = 0; i < lines.size() && header == lines.size(); ++i) {
    const auto name = SectionName(lines[i].content);
    if (name && SameName(*name, core::kSettingsSection)) header = i;
  }
  if (header == lines.size()) {
    Check(out.starts_with(in), "a file without the section is only appended to");
    return;
  }
  size_t next = header + 1;
  while (next < lines.size() && !SectionName(lines[next].content)) ++next;

  const size_t regionBegin = lines[header].begin;
  const size_t regionEnd = next < lines.size() ? lines[next].begin : in.size();
  const std::string_view tail = in.substr(regionEnd);
  Check(out.starts_with(in.substr(0, regionBegin)), "bytes before the section kept");
  Check(out.size() >= regionBegin + tail.size() && out.ends_with(tail),
        "bytes after the section kept");

  std::vector<std::string_view> kept;
  for (size_t i = header; i < next; ++i) {
    if (!IsSettingsKeyLine(lines[i].content)) kept.push_back(lines[i].content);
  }
  const std::string_view middle = out.substr(regionBegin, out.size() - regionBegin - tail.size());
  Check(IsSubsequence(kept, SplitLines(middle, 0)), "no foreign line of the section lost");
}

size_t Count(std::string_view s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

size_t CountBareLf(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) n += s[i] == '\n' && (i == 0 || s[i - 1] != '\r');
  return n;
}

// New line ends follow the file's first line, so a write never brings in the other kind.
void CheckLineEndsFollowFile(std::string_view in, std::string_view out) {
  const size_t start = BodyStart(in);
  const size_t lf = in.find('\n', start);
  const bool lfFile = lf != std::string_view::npos && (lf == start || in[lf - 1] != '\r');
  if (lfFile) {
    Check(Count(out, "\r") <= Count(in, "\r"), "a file of LF line ends gets no CR");
  } else {
    Check(CountBareLf(out) <= CountBareLf(in), "a file of CR LF line ends gets no bare LF");
  }
}

// ---- the checks ----

// The value as the settings read it: the number when the text is a valid one.
std::optional<int32_t> ValidNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const int32_t a = core::StrToIntDef(*text, 0x5EED);
  const int32_t b = core::StrToIntDef(*text, ~0x5EED);
  if (a != b) return std::nullopt;  // both defaults came back: not a number
  return a;
}

int32_t CentredDefault(int32_t available, int32_t size) {
  return static_cast<int32_t>((int64_t{available} - size) / 2);
}

void CheckReads(const IniDocument& doc) {
  std::optional<int32_t> numbers[std::size(kKeys)];
  for (size_t k = 0; k < std::size(kKeys); ++k) {
    const std::optional<std::string> value = doc.Read(core::kSettingsSection, kKeys[k]);
    if (value) {
      Check(value->size() <= IniDocument::kMaxValueLength, "a value is cut to the buffer");
      Check(value->find('\n') == std::string::npos, "a value stays on its line");
    }
    Check(doc.Read("gLOBAL", kKeys[k]) == value, "section names match in any case");
    numbers[k] = ValidNumber(value);
    if (numbers[k]) {
      const std::string decimal = std::to_string(*numbers[k]);
      Check(core::StrToIntDef(decimal, ~*numbers[k]) == *numbers[k], "a number reads back");
    }
  }

  for (const SettingsDefaultsInput& screen : kScreens) {
    const Settings s = core::ReadSettings(doc, screen);
    const auto orDefault = [](const std::optional<int32_t>& n, int32_t def) {
      return n ? *n : def;
    };
    Check(s.styleIndex == orDefault(numbers[0], core::kDefaultStyleIndex), "Style");
    Check(s.left == orDefault(numbers[1], CentredDefault(screen.workAreaWidth, screen.windowWidth)),
          "Left");
    Check(
        s.top == orDefault(numbers[2], CentredDefault(screen.workAreaHeight, screen.windowHeight)),
        "Top");
    Check(s.rulerWidth == orDefault(numbers[3], core::kDefaultRulerWidth), "Width");
    Check(s.rulerHeight == orDefault(numbers[4], core::kDefaultRulerHeight), "Height");
    Check(s.direction == static_cast<uint8_t>(orDefault(numbers[5], core::kDefaultDirection)),
          "Direction keeps the low byte");
  }
}

void CheckWrite(std::string_view in, const Settings& written) {
  IniDocument doc = IniDocument::Parse(in);
  core::WriteSettings(doc, written);
  const std::string out = doc.Serialize();

  const IniDocument reread = IniDocument::Parse(out);
  for (const SettingsDefaultsInput& screen : kScreens) {
    Check(core::ReadSettings(reread, screen) == written, "what is written reads back");
  }

  core::WriteSettings(doc, written);
  Check(doc.Serialize() == out, "writing the same settings again changes nothing");
  IniDocument again = IniDocument::Parse(out);
  core::WriteSettings(again, written);
  Check(again.Serialize() == out, "writing into the saved file changes nothing");

  CheckForeignBytesKept(in, out);
  CheckLineEndsFollowFile(in, out);
}

// Settings no read would give, from the input's own bytes: extremes, negatives, odd bytes.
Settings Scrambled(std::string_view in) {
  uint64_t h = 1469598103934665603ULL;
  for (char c : in) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  const auto pick = [&h]() {
    h = h * 6364136223846793005ULL + 1442695040888963407ULL;
    switch (h >> 62) {
      case 0:
        return INT32_MIN;
      case 1:
        return INT32_MAX;
      default:
        return static_cast<int32_t>(h >> 20);
    }
  };
  Settings s;
  s.styleIndex = pick();
  s.left = pick();
  s.top = pick();
  s.rulerWidth = pick();
  s.rulerHeight = pick();
  s.direction = static_cast<uint8_t>(pick());
  return s;
}

// The unit: what the value names, else pixels. A calibration: the number where it is a whole
// number of a plausible monitor, else none. Writing either reads back and writes again alike;
// taking one monitor's calibration out touches no other.
void CheckUnitAndCalibrations(std::string_view in, const IniDocument& doc) {
  const std::optional<std::string> unitText = doc.Read(core::kSettingsSection, core::kUnitKey);
  Check(core::ReadUnit(doc) ==
            core::UnitFromToken(unitText.value_or(std::string())).value_or(core::Unit::kPixels),
        "Unit reads as what it names, else pixels");
  // Monitor ids as both front-ends make them, and one the key must be cleaned of.
  constexpr std::string_view kMonitors[] = {"DEL-A0B4-1Z2Y", "screen-1024x768", "x=y;[z]"};
  for (std::string_view monitor : kMonitors) {
    const std::optional<int32_t> number =
        ValidNumber(doc.Read(core::kCalibrationSection, core::CalibrationKey(monitor)));
    const std::optional<int32_t> read = core::ReadCalibration(doc, monitor);
    Check(read == (number && core::PlausiblePixelsPerMetre(*number) ? number : std::nullopt),
          "a calibration reads when plausible, else not at all");
  }
  IniDocument written = IniDocument::Parse(in);
  const auto unit = static_cast<core::Unit>(in.size() % std::size(core::kAllUnits));
  const int32_t pixelsPerMetre = 2000 + static_cast<int32_t>(in.size() % 30000);
  core::WriteUnit(written, unit);
  core::WriteCalibration(written, kMonitors[in.size() % std::size(kMonitors)], pixelsPerMetre);
  const std::string out = written.Serialize();
  const IniDocument reread = IniDocument::Parse(out);
  Check(core::ReadUnit(reread) == unit, "the unit written reads back");
  Check(
      core::ReadCalibration(reread, kMonitors[in.size() % std::size(kMonitors)]) == pixelsPerMetre,
      "the calibration written reads back");
  core::WriteUnit(written, unit);
  Check(written.Serialize() == out, "writing the same unit again changes nothing");
  // Reset: the monitor's calibration goes, and every other monitor's stays as it read.
  IniDocument reset = IniDocument::Parse(in);
  core::RemoveCalibration(reset, kMonitors[0]);
  Check(!core::ReadCalibration(reset, kMonitors[0]), "a calibration taken out reads no more");
  for (std::string_view monitor : {kMonitors[1], kMonitors[2]}) {
    Check(core::ReadCalibration(reset, monitor) == core::ReadCalibration(doc, monitor),
          "taking one monitor's calibration out leaves the others");
  }
}

// Marks: at most sixteen, each on a ruler of the length read, none for the other orientation.
// Guides: the one named, else none. Opacity: always one of its levels. The pointer marker: on
// for 1 only. Each written reads back.
void CheckOverlay(std::string_view in, const IniDocument& doc) {
  const std::string marksText =
      doc.Read(core::kSettingsSection, core::kMarksKey).value_or(std::string());
  for (const core::TRulerDirection direction : {core::rdHorizontal, core::rdVertical}) {
    for (const int32_t length : {0, 500, 32767}) {
      const std::vector<int32_t> marks = core::ReadMarks(doc, direction, length);
      Check(marks.size() <= core::kMaxMarks, "sixteen marks at most");
      for (const int32_t m : marks) Check(m >= 0 && m <= length, "a mark lies on the ruler");
      if (!marksText.starts_with(std::to_string(direction) + ":")) {
        Check(marks.empty(), "marks of the other orientation are not read");
      }
    }
  }
  const std::optional<std::string> guidesText = doc.Read(core::kSettingsSection, core::kGuidesKey);
  Check(core::ReadGuides(doc) ==
            core::GuidesFromToken(guidesText.value_or(std::string())).value_or(core::Guides::kNone),
        "Guides reads as what it names, else none");
  const int32_t opacity = core::ReadOpacity(doc);
  Check(std::find(std::begin(core::kOpacityLevels), std::end(core::kOpacityLevels), opacity) !=
            std::end(core::kOpacityLevels),
        "the opacity is one of its levels");
  Check(core::ReadPointerMarker(doc) ==
            (ValidNumber(doc.Read(core::kSettingsSection, core::kPointerMarkerKey)) == 1),
        "the pointer marker shows for 1 only");

  IniDocument written = IniDocument::Parse(in);
  std::vector<int32_t> marks;
  for (size_t i = 0; i < in.size() % (core::kMaxMarks + 1); ++i) {
    marks.push_back(static_cast<unsigned char>(in[i]) * 7);
  }
  const auto direction = static_cast<core::TRulerDirection>(in.size() % 2);
  const core::Guides guides = core::kAllGuides[in.size() % std::size(core::kAllGuides)];
  const int32_t level = core::kOpacityLevels[in.size() % std::size(core::kOpacityLevels)];
  core::WriteMarks(written, direction, marks);
  core::WriteGuides(written, guides);
  core::WriteOpacity(written, level);
  core::WritePointerMarker(written, in.size() % 2 == 0);
  const IniDocument reread = IniDocument::Parse(written.Serialize());
  Check(core::ReadMarks(reread, direction, 255 * 7) == marks, "the marks written read back");
  Check(core::ReadGuides(reread) == guides, "the guides written read back");
  Check(core::ReadOpacity(reread) == level, "the opacity written reads back");
  Check(core::ReadPointerMarker(reread) == (in.size() % 2 == 0), "the marker written reads back");
}

// The loupe: on for 1 only; its zoom the number where it is one of the steps, else the default.
void CheckLoupe(std::string_view in, const IniDocument& doc) {
  Check(
      core::ReadLoupe(doc) == (ValidNumber(doc.Read(core::kSettingsSection, core::kLoupeKey)) == 1),
      "the loupe is on for 1 only");
  const std::optional<int32_t> zoom =
      ValidNumber(doc.Read(core::kSettingsSection, core::kLoupeZoomKey));
  const bool step = zoom && std::find(std::begin(core::kLoupeZooms), std::end(core::kLoupeZooms),
                                      *zoom) != std::end(core::kLoupeZooms);
  Check(core::ReadLoupeZoom(doc) == (step ? *zoom : core::kDefaultLoupeZoom),
        "the zoom is the step named, else the default");
  IniDocument written = IniDocument::Parse(in);
  const int32_t z = core::kLoupeZooms[in.size() % std::size(core::kLoupeZooms)];
  core::WriteLoupe(written, in.size() % 2 == 1);
  core::WriteLoupeZoom(written, z);
  const IniDocument reread = IniDocument::Parse(written.Serialize());
  Check(core::ReadLoupe(reread) == (in.size() % 2 == 1), "the loupe written reads back");
  Check(core::ReadLoupeZoom(reread) == z, "the zoom written reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const IniDocument doc = IniDocument::Parse(in);
  Check(doc.Serialize() == in, "parsing keeps every byte");

  CheckReads(doc);
  CheckUnitAndCalibrations(in, doc);
  CheckOverlay(in, doc);
  CheckLoupe(in, doc);
  CheckWrite(in, core::ReadSettings(doc, kScreens[0]));
  CheckWrite(in, Scrambled(in));
  return 0;
}
