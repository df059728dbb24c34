#include "core/ruler/ruler_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/look/style.h"

namespace core {
namespace {

// Keys and characters name the commands of the ruler's one table.
using KDC = Command;
using CharacterAction = Command;

KeyDownAction Move(int32_t dx, int32_t dy) {
  return {KDC::kMove, dx, dy, 0, 0};
}
KeyDownAction Resize(int32_t dw, int32_t dh) {
  return {KDC::kResize, 0, 0, dw, dh};
}
constexpr KeyDownAction kNothing{};
constexpr KeyDownAction kHide{KDC::kHideToTray};
constexpr KeyDownAction kAbout{KDC::kShowAbout};
constexpr KeyDownAction kUnmark{KDC::kRemoveLastMark};
constexpr KeyDownAction kClear{KDC::kClearMarks};

constexpr KeyModifiers kPlain{}, kCtrl{.ctrl = true}, kShift{.shift = true},
    kShiftCtrl{.shift = true, .ctrl = true};

std::string Describe(const KeyDownAction& a) {
  return "command " + std::to_string(static_cast<int>(a.command)) + " d(" + std::to_string(a.dx) +
         "," + std::to_string(a.dy) + ") size(" + std::to_string(a.dwidth) + "," +
         std::to_string(a.dheight) + ")";
}

// One row of the key-down table: the key under each combination of modifiers and orientation.
struct KeyDownRow {
  const char* name;
  Key key;
  KeyDownAction plain, ctrl, shiftHorizontal, shiftCtrlHorizontal, shiftVertical, shiftCtrlVertical;
};

const std::vector<KeyDownRow>& KeyDownTable() {
  static const std::vector<KeyDownRow> rows = {
      {"Left", Key::kLeft, Move(-1, 0), Move(-10, 0), Resize(-1, 0), Resize(-10, 0), kNothing,
       kNothing},
      {"Right", Key::kRight, Move(1, 0), Move(10, 0), Resize(1, 0), Resize(10, 0), kNothing,
       kNothing},
      {"Up", Key::kUp, Move(0, -1), Move(0, -10), kNothing, kNothing, Resize(0, -1),
       Resize(0, -10)},
      {"Down", Key::kDown, Move(0, 1), Move(0, 10), kNothing, kNothing, Resize(0, 1),
       Resize(0, 10)},
      {"Esc", Key::kEscape, kHide, kHide, kHide, kHide, kHide, kHide},
      {"Backspace", Key::kBackspace, kUnmark, kUnmark, kUnmark, kUnmark, kUnmark, kUnmark},
      {"Delete", Key::kDelete, kClear, kClear, kClear, kClear, kClear, kClear},
      {"F1", Key::kF1, kAbout, kAbout, kAbout, kAbout, kAbout, kAbout},
      // Every other key, those that type a character among them (they act only as characters).
      {"any other key", Key::kOther, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing},
  };
  return rows;
}

TEST(DecideKeyDown, FollowsTheKeyDownTableInBothOrientations) {
  for (const KeyDownRow& row : KeyDownTable()) {
    SCOPED_TRACE(row.name);
    // Without Shift the orientation makes no difference.
    for (TRulerDirection dir : {rdHorizontal, rdVertical, TRulerDirection{2}}) {
      SCOPED_TRACE("direction " + std::to_string(dir));
      EXPECT_EQ(DecideKeyDown(row.key, kPlain, dir), row.plain)
          << Describe(DecideKeyDown(row.key, kPlain, dir));
      EXPECT_EQ(DecideKeyDown(row.key, kCtrl, dir), row.ctrl);
    }
    EXPECT_EQ(DecideKeyDown(row.key, kShift, rdHorizontal), row.shiftHorizontal)
        << Describe(DecideKeyDown(row.key, kShift, rdHorizontal));
    EXPECT_EQ(DecideKeyDown(row.key, kShiftCtrl, rdHorizontal), row.shiftCtrlHorizontal);
    EXPECT_EQ(DecideKeyDown(row.key, kShift, rdVertical), row.shiftVertical)
        << Describe(DecideKeyDown(row.key, kShift, rdVertical));
    EXPECT_EQ(DecideKeyDown(row.key, kShiftCtrl, rdVertical), row.shiftCtrlVertical);
  }
}

// A hand-edited settings file can give any direction byte; only 0 and 1 name an orientation
// that Shift resizes along, so every other byte resizes nothing, while moving, Esc and F1 work.
TEST(DecideKeyDown, ShiftArrowsResizeNothingForAnUnnamedDirectionByte) {
  for (TRulerDirection dir : {TRulerDirection{2}, TRulerDirection{255}}) {
    SCOPED_TRACE("direction " + std::to_string(dir));
    for (const KeyDownRow& row : KeyDownTable()) {
      SCOPED_TRACE(row.name);
      for (bool ctrl : {false, true}) {
        const KeyDownAction expected = (row.key == Key::kEscape || row.key == Key::kF1 ||
                                        row.key == Key::kBackspace || row.key == Key::kDelete)
                                           ? DecideKeyDown(row.key, kPlain, rdHorizontal)
                                           : kNothing;
        EXPECT_EQ(DecideKeyDown(row.key, {true, ctrl}, dir), expected);
      }
      EXPECT_EQ(DecideKeyDown(row.key, kPlain, dir), row.plain);
      EXPECT_EQ(DecideKeyDown(row.key, kCtrl, dir), row.ctrl);
    }
  }
}

struct CharacterCase {
  char ch;
  CharacterAction expected;
};

TEST(DecideCharacter, CommandLettersActInEitherCaseAndSpaceFlips) {
  const CharacterCase cases[] = {
      {'f', CharacterAction::kFlip},         {'F', CharacterAction::kFlip},
      {' ', CharacterAction::kFlip},         {'s', CharacterAction::kNextStyle},
      {'S', CharacterAction::kNextStyle},    {'t', CharacterAction::kSnapTop},
      {'T', CharacterAction::kSnapTop},      {'b', CharacterAction::kSnapBottom},
      {'B', CharacterAction::kSnapBottom},   {'l', CharacterAction::kSnapLeft},
      {'L', CharacterAction::kSnapLeft},     {'r', CharacterAction::kSnapRight},
      {'R', CharacterAction::kSnapRight},    {'u', CharacterAction::kNextUnit},
      {'U', CharacterAction::kNextUnit},     {'m', CharacterAction::kAddMark},
      {'M', CharacterAction::kAddMark},      {'g', CharacterAction::kNextGuides},
      {'G', CharacterAction::kNextGuides},   {'o', CharacterAction::kNextOpacity},
      {'O', CharacterAction::kNextOpacity},  {'z', CharacterAction::kToggleLoupe},
      {'Z', CharacterAction::kToggleLoupe},  {'+', CharacterAction::kZoomIn},
      {'=', CharacterAction::kZoomIn},       {'-', CharacterAction::kZoomOut},
      {'w', CharacterAction::kMeasure},      {'W', CharacterAction::kMeasure},
      {'e', CharacterAction::kToggleSnapToEdges}, {'E', CharacterAction::kToggleSnapToEdges},
      {'\x03', CharacterAction::kCopyColor},  // Ctrl+C
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(DecideCharacter(c.ch), c.expected) << "character '" << c.ch << "'";
  }
}

TEST(DecideCharacter, EveryOtherAsciiCharacterDoesNothing) {
  const std::string commands = "fFsStTbBlLrRuUmMgGoOzZwWeE+=- \x03";
  for (int code = 0; code < 0x80; ++code) {
    const char ch = static_cast<char>(code);
    if (commands.find(ch) != std::string::npos) continue;
    // Covers the other Ctrl+letters (1..26), Esc's 0x1B, h and v, digits and punctuation.
    EXPECT_EQ(DecideCharacter(ch), CharacterAction::kNone) << "code " << code;
  }
}

// Bytes above 0x7F are code-page characters; a locale-aware lower-casing could map e.g. 0xC6
// or 0xD3 onto something, and a sign-extended char must not wrap onto an ASCII letter either.
TEST(DecideCharacter, BytesAbove7FDoNothing) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    EXPECT_EQ(DecideCharacter(static_cast<char>(code)), CharacterAction::kNone) << "code " << code;
  }
}

TEST(NextStyleIndex, StepsUpAndWrapsAfterTheLastStyle) {
  struct Case {
    int32_t current, lastIndex, expected;
  };
  const Case cases[] = {
      {0, 3, 1},
      {1, 3, 2},
      {2, 3, 3},
      {3, 3, 0},
      // Out of the table (hand-edited settings): above the last wraps, as does any negative.
      {4, 3, 0},
      {7, 3, 0},
      {INT32_MAX, 3, 0},
      {-1, 3, 0},
      {-5, 3, 0},
      {INT32_MIN, 3, 0},
      // A table with one style always gives that style.
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextStyleIndex(c.current, c.lastIndex), c.expected)
        << "current " << c.current << ", last " << c.lastIndex;
  }
}

TEST(NextStyleIndex, CyclesThroughTheFourBuiltInStyles) {
  int32_t index = 0;
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(index = NextStyleIndex(index, 3));
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 0, 1, 2}));
}

TEST(SnapPosition, ChangesOnlyTheNamedCoordinate) {
  const Rect workArea{0, 0, 800, 570};  // 800 x 600 display, 30-pixel task bar
  const Point start{123, 45};
  struct Case {
    const char* name;
    CharacterAction action;
    Size window;
    Point expected;
  };
  const Case cases[] = {
      {"T", CharacterAction::kSnapTop, {500, 60}, {123, 0}},
      {"B on a horizontal ruler", CharacterAction::kSnapBottom, {500, 60}, {123, 510}},
      {"L", CharacterAction::kSnapLeft, {500, 60}, {0, 45}},
      {"R on a ruler 500 long", CharacterAction::kSnapRight, {500, 60}, {300, 45}},
      {"B on a vertical ruler", CharacterAction::kSnapBottom, {110, 500}, {123, 70}},
      {"R on a vertical ruler", CharacterAction::kSnapRight, {110, 500}, {690, 45}},
      // Taller than the work area: the top goes above the screen.
      {"B on a tall vertical ruler", CharacterAction::kSnapBottom, {110, 700}, {123, -130}},
      {"R on a ruler wider than the screen", CharacterAction::kSnapRight, {900, 60}, {-100, 45}},
      {"flip", CharacterAction::kFlip, {500, 60}, start},
      {"next style", CharacterAction::kNextStyle, {500, 60}, start},
      {"none", CharacterAction::kNone, {500, 60}, start},
  };
  for (const Case& c : cases) {
    const Point got = SnapPosition(c.action, start, c.window, workArea);
    EXPECT_EQ(got, c.expected) << c.name << ": got (" << got.x << ", " << got.y << ")";
  }
}

// --- The table itself ---------------------------------------------------------------------

// The key a menu item shows must be the key that runs that very row: the caption, its key and its
// action live in one row and cannot drift apart. Only two items show one.
TEST(RulerCommandTable, AShownKeyRunsTheRowThatShowsIt) {
  struct Shown {
    std::string caption;
    std::string_view key;
  };
  std::vector<Shown> shown;
  for (const CommandRow& row : RulerCommandRows()) {
    if (row.shownKey.empty()) continue;
    shown.push_back({std::string(row.caption), row.shownKey});
    const bool byKey = std::find(row.keys.begin(), row.keys.end(), Key::kDelete) != row.keys.end();
    const CommandRow* runs = byKey ? RowForKey(Key::kDelete, {}) : RowForCharacter(row.shownKey[0]);
    EXPECT_EQ(runs, &row) << row.caption;
    EXPECT_TRUE(row.InMenu()) << row.caption;
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Snap to Edges");
  EXPECT_EQ(shown[0].key, "E");
  EXPECT_EQ(shown[1].caption, "Clear Marks");
  EXPECT_EQ(shown[1].key, "Del");
  EXPECT_EQ(shown[2].caption, "Loupe");
  EXPECT_EQ(shown[2].key, "Z");
}

// Two rows answering the same character, or the same key with the same Shift, would leave the
// later one unreachable.
TEST(RulerCommandTable, NoTwoRowsShareACharacterOrAKey) {
  for (int code = 0; code < 256; ++code) {
    const char ch = static_cast<char>(code);
    int rows = 0;
    for (const CommandRow& row : RulerCommandRows()) {
      if (row.characters.find(ch) != std::string_view::npos) ++rows;
    }
    EXPECT_LE(rows, 1) << "code " << code;
  }
  for (const Key key : {Key::kEscape, Key::kF1, Key::kLeft, Key::kUp, Key::kRight, Key::kDown,
                        Key::kBackspace, Key::kDelete}) {
    for (const bool shift : {false, true}) {
      int rows = 0;
      for (const CommandRow& row : RulerCommandRows()) {
        const bool fits = row.shift == ShiftRule::kAny || (row.shift == ShiftRule::kWith) == shift;
        if (fits && std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end()) ++rows;
      }
      EXPECT_EQ(rows, 1) << "key " << static_cast<int>(key) << (shift ? " with Shift" : "");
    }
  }
}

// Every row that runs something is reachable: from the menu, a key or a character, or a label.
TEST(RulerCommandTable, EveryCommandCanBeReached) {
  for (const CommandRow& row : RulerCommandRows()) {
    if (!row.run) continue;
    const bool byKey =
        std::any_of(row.keys.begin(), row.keys.end(), [](Key k) { return k != Key::kOther; });
    EXPECT_TRUE(row.InMenu() || byKey || !row.characters.empty() || !row.altCharacters.empty())
        << static_cast<int>(row.id);
    EXPECT_EQ(row.check == CheckRule::kState, row.checked != nullptr) << static_cast<int>(row.id);
  }
}

}  // namespace
}  // namespace core
