#include "core/ruler/scale.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/look/style.h"
#include "tests/unit/support/test_canvases.h"

using core::PaintScale;
using core::ScaleFace;
using testing_support::RasterCanvas;
using testing_support::RecordingCanvas;

namespace {

// Distinct colours so every drawing call shows which one it used.
constexpr core::TColor kBack = 100, kTick1 = 11, kTick2 = 12, kText1 = 21, kText2 = 22;

ScaleFace Face(core::TRulerDirection dir, int width, int height) {
  return {dir, width, height, {kBack, kTick1, kTick2, kText1, kText2}};
}

std::string Line(int x1, int y1, int x2, int y2, core::TColor pen) {
  return "Line(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
         std::to_string(y2) + ") pen " + std::to_string(pen);
}
std::string Text(int x, int y, const std::string& s, core::TColor font) {
  return "Text(" + std::to_string(x) + "," + std::to_string(y) + "," + s + ") font " +
         std::to_string(font);
}

int CountPrefix(const std::vector<std::string>& v, const std::string& prefix) {
  int n = 0;
  for (const auto& s : v) n += s.rfind(prefix, 0) == 0;
  return n;
}

// The worked example in both orientations: a ruler 45 long (60 high or 110 wide), 6 pixels per
// digit, 11 high. The numbers 0, 20 and 40 are drawn at these cells.
struct WorkedExample {
  const char* name;
  core::TRulerDirection direction;
  int width, height;
  core::Point numberAt[3];
};

TEST(ScalePaint, WorkedExampleCallByCall) {
  const WorkedExample examples[] = {
      {"horizontal", core::rdHorizontal, 45, 60, {{-3, 27}, {14, 27}, {34, 27}}},
      {"vertical", core::rdVertical, 110, 45, {{79, -5}, {73, 15}, {73, 35}}},
  };
  for (const WorkedExample& e : examples) {
    SCOPED_TRACE(e.name);
    RecordingCanvas canvas;
    PaintScale(canvas, Face(e.direction, e.width, e.height));

    // The fill comes first, with pen and brush both in the background colour.
    const std::vector<std::string> head = {
        "BrushStyle(solid)", "BrushColor(100)", "PenColor(100)", "FontColor(21)",
        "Rectangle(0,0," + std::to_string(e.width) + "," + std::to_string(e.height) + ")"};
    ASSERT_GE(canvas.calls.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(canvas.calls.begin(), canvas.calls.begin() + 5), head);

    // A tick at every even position, longer at 10 and 20, in alternating colours; each number
    // (alternating from the second text colour) comes before its tick.
    std::vector<std::string> expected;
    const bool horizontal = e.direction == core::rdHorizontal;
    for (int p = 0; p <= 44; p += 2) {
      const int t = p % 20 == 0 ? 20 : p % 10 == 0 ? 15 : 10;
      const core::TColor pen = (p / 2) % 2 == 0 ? kTick1 : kTick2;
      if (p % 20 == 0) {
        const core::Point at = e.numberAt[p / 20];
        expected.push_back(Text(at.x, at.y, std::to_string(p), p == 20 ? kText1 : kText2));
      }
      expected.push_back(horizontal ? Line(p, e.height, p, e.height - t, pen)
                                    : Line(e.width, p, e.width - t, p, pen));
    }
    EXPECT_EQ(canvas.Drawn(), expected);
    EXPECT_EQ(CountPrefix(canvas.Drawn(), "Line"), 23);
    EXPECT_EQ(CountPrefix(canvas.Drawn(), "Text"), 3);
  }
}

TEST(ScalePaint, AnyDirectionOtherThanHorizontalPaintsVertical) {
  for (core::TRulerDirection dir : {1, 2, 255}) {
    RecordingCanvas vertical, other;
    PaintScale(vertical, Face(core::rdVertical, 110, 45));
    PaintScale(other, Face(dir, 110, 45));
    EXPECT_EQ(other.calls, vertical.calls) << int(dir);
  }
}

struct LengthCase {
  int length;
  int ticks;
  int numbers;
  const char* lastLine;  // the last tick drawn, or "" for none
};

TEST(ScalePaint, TickAndNumberCountsFollowTheLength) {
  const LengthCase cases[] = {
      {-1, 0, 0, ""},                       // background only
      {-500, 0, 0, ""},                     //
      {0, 1, 1, "Line(0,60,0,40) pen 11"},  // one tick and "0", nothing visible
      {1, 1, 1, "Line(0,60,0,40) pen 11"},
      {45, 23, 3, "Line(44,60,44,50) pen 11"},       // odd: the last tick is at L - 1
      {46, 24, 3, "Line(46,60,46,50) pen 12"},       // even: the last tick is at L itself
      {500, 251, 26, "Line(500,60,500,40) pen 11"},  // "500" drawn at the far edge
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    PaintScale(canvas, Face(core::rdHorizontal, c.length, 60));
    const auto drawn = canvas.Drawn();
    EXPECT_EQ(CountPrefix(drawn, "Line"), c.ticks) << c.length;
    EXPECT_EQ(CountPrefix(drawn, "Text"), c.numbers) << c.length;
    EXPECT_EQ(drawn.empty() ? "" : drawn.back(), c.lastLine) << c.length;
    EXPECT_EQ(canvas.calls.at(4), "Rectangle(0,0," + std::to_string(c.length) + ",60)");
  }
}

TEST(ScalePaint, TheLastNumberOfALengthOfTwentiesIsCentredOnTheEdge) {
  RecordingCanvas canvas;
  PaintScale(canvas, Face(core::rdHorizontal, 500, 60));
  // 26th number (k = 25, odd): the first text colour; centred on x = 500.
  EXPECT_EQ(canvas.Drawn()[canvas.Drawn().size() - 2], Text(491, 27, "500", kText1));
}

TEST(ScalePaint, ColourAlternationEdgeCases) {
  struct Case {
    const char* name;
    ScaleFace face;
    std::vector<core::TColor> firstPens;   // ticks at 0, 2, 4
    std::vector<core::TColor> firstFonts;  // numbers 0, 20, 40
  };
  const Case cases[] = {
      {"equal tick colours draw every tick alike",
       {core::rdHorizontal, 45, 60, {kBack, 7, 7, kText1, kText2}},
       {7, 7, 7},
       {kText2, kText1, kText2}},
      {"background equal to the first tick colour swaps the tick colours",
       {core::rdHorizontal, 45, 60, {kTick1, kTick1, kTick2, kText1, kText2}},
       {kTick2, kTick1, kTick2},
       {kText2, kText1, kText2}},
      {"equal number colours draw every number alike",
       {core::rdHorizontal, 45, 60, {kBack, kTick1, kTick2, 9, 9}},
       {kTick1, kTick2, kTick1},
       {9, 9, 9}},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    PaintScale(canvas, c.face);
    std::vector<core::TColor> pens, fonts;
    for (const auto& d : canvas.Drawn()) {
      const auto value = std::stoi(d.substr(d.rfind(' ') + 1));
      (d.rfind("Line", 0) == 0 ? pens : fonts).push_back(value);
    }
    pens.resize(3);
    fonts.resize(3);
    EXPECT_EQ(pens, c.firstPens) << c.name;
    EXPECT_EQ(fonts, c.firstFonts) << c.name;
  }
}

TEST(ScalePaint, RepeatedPaintsDrawTheSamePicture) {
  // The canvas keeps the pen and font colours of the previous paint; the picture must not
  // depend on them. Odd lengths leave the pen on the other colour than even ones.
  for (const auto& style : core::BuiltInStyles()) {
    for (int length : {45, 46, 500, 501}) {
      const ScaleFace face{core::rdHorizontal, length, 60, style.Colors};
      RecordingCanvas canvas;
      PaintScale(canvas, face);
      const auto first = canvas.Drawn();
      PaintScale(canvas, face);
      const auto both = canvas.Drawn();
      EXPECT_EQ(std::vector<std::string>(both.begin() + first.size(), both.end()), first)
          << style.Name << " " << length;
    }
  }
}

// A repaint of part of the window draws only what can reach that part, yet leaves exactly the
// pixels a full paint would leave there.
// Paints `face` whole, then repaints random areas of a blank canvas with the paint clipped to
// them: inside each area the pixels must be those of the whole paint.
void ExpectPartialRepaintsMatchTheWhole(const ScaleFace& face,
                                        const testing_support::TestFont& font, std::mt19937& rng) {
  const int w = face.width, h = face.height;
  RasterCanvas full(w, h, font);
  PaintScale(full, face);
  for (int trial = 0; trial < 40; ++trial) {
    std::uniform_int_distribution<int> x(0, w), y(0, h);
    int l = x(rng), r = x(rng), t = y(rng), b = y(rng);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    RasterCanvas part(w, h, font);
    part.SetClip(l, t, r, b);
    PaintScale(part, face, core::Rect{l, t, r, b});
    for (int py = t; py < b; ++py)
      for (int px = l; px < r; ++px)
        ASSERT_EQ(part.At(px, py), full.At(px, py))
            << "dir " << int(face.direction) << " length " << core::RulerLength(face) << " clip "
            << l << "," << t << "-" << r << "," << b << " at " << px << "," << py;
  }
}

TEST(ScalePaint, PartialRepaintMatchesFullPaintInsideTheClip) {
  std::mt19937 rng(12345);
  const testing_support::TestFont fonts[] = {{6, 11, false}, {7, 13, true}};
  for (const auto& font : fonts) {
    for (core::TRulerDirection dir : {core::rdHorizontal, core::rdVertical}) {
      for (int length : {1, 45, 333, 1000, 2001}) {
        const int w = dir == core::rdHorizontal ? length : 110;
        const int h = dir == core::rdHorizontal ? 60 : length;
        ExpectPartialRepaintsMatchTheWhole(Face(dir, w, h), font, rng);
      }
    }
  }
}

TEST(ScalePaint, PartialRepaintMatchesFullPaintInsideTheClipInEveryUnit) {
  std::mt19937 rng(54321);
  const testing_support::TestFont font{7, 13, true};
  for (const core::Unit unit : core::kAllUnits) {
    if (unit == core::Unit::kPixels) continue;  // the test above
    for (const double pixelsPerUnit : {1.5, 3.78, 37.8, 96.0}) {
      for (core::TRulerDirection dir : {core::rdHorizontal, core::rdVertical}) {
        for (int length : {45, 1000, 2001}) {
          const int w = dir == core::rdHorizontal ? length : 110;
          const int h = dir == core::rdHorizontal ? 60 : length;
          ScaleFace face = Face(dir, w, h);
          face.unit = unit;
          face.pixelsPerUnit = unit == core::Unit::kPercent ? length / 100.0 : pixelsPerUnit;
          SCOPED_TRACE(std::string(core::UnitToken(unit)) + " at " + std::to_string(pixelsPerUnit));
          ExpectPartialRepaintsMatchTheWhole(face, font, rng);
        }
      }
    }
  }
}

TEST(ScalePaint, PartialRepaintOfAVeryLongRulerDrawsOnlyNearTheClip) {
  RecordingCanvas canvas;
  const int length = 2000000000;
  PaintScale(canvas, Face(core::rdHorizontal, length, 60), core::Rect{1000000, 0, 1000016, 60});
  const auto drawn = canvas.Drawn();
  EXPECT_LT(drawn.size(), 200u);
  EXPECT_EQ(CountPrefix(drawn, "Line(1000000,"), 1);
}

}  // namespace

namespace {

// What the window system does when the ruler's length changes: the old picture stays, the
// strip the window gained is painted, and the program repaints the stale band it names. The
// result must be the picture a full paint at the new length gives.
TEST(ScalePaint, ALengthChangeLeavesNoStaleOrMissingNumbers) {
  struct Case {
    core::TRulerDirection dir;
    int from, to;
  };
  const Case cases[] = {
      {core::rdHorizontal, 500, 650},  // numbers 520, 580 reach back into the old window
      {core::rdHorizontal, 650, 500},
      {core::rdHorizontal, 515, 525},  // 520 comes and goes within one step
      {core::rdHorizontal, 525, 515},
      {core::rdHorizontal, 9999, 10021},
      {core::rdVertical, 305, 217},  // the top of "220" must not stay behind
      {core::rdVertical, 318, 328},
      {core::rdHorizontal, 0, 45},
  };
  const testing_support::TestFont font{7, 13, true};
  for (const auto& c : cases) {
    const bool horizontal = c.dir == core::rdHorizontal;
    const int big = std::max(c.from, c.to);
    const int w = horizontal ? big : 110, h = horizontal ? 60 : big;
    auto size = [&](int length) {
      return horizontal ? Face(c.dir, length, 60) : Face(c.dir, 110, length);
    };
    auto area = [&](int length) {
      return horizontal ? core::Rect{0, 0, length, 60} : core::Rect{0, 0, 110, length};
    };
    auto paint = [&](RasterCanvas& canvas, const ScaleFace& face, core::Rect clip) {
      if (clip.IsEmpty()) return;
      canvas.SetClip(clip.left, clip.top, clip.right, clip.bottom);
      PaintScale(canvas, face, clip);
    };

    RasterCanvas screen(w, h, font);
    paint(screen, size(c.from), area(c.from));
    const core::Rect now = area(c.to);
    const core::Rect gained =
        horizontal ? core::Rect{c.from, 0, c.to, 60} : core::Rect{0, c.from, 110, c.to};
    paint(screen, size(c.to), core::Intersect(gained, now));
    const core::Rect band = core::StaleBandAfterLengthChange(screen, size(c.to), c.from);
    paint(screen, size(c.to), core::Intersect(band, now));

    RasterCanvas expected(w, h, font);
    paint(expected, size(c.to), now);
    for (int y = now.top; y < now.bottom; ++y)
      for (int x = now.left; x < now.right; ++x)
        ASSERT_EQ(screen.At(x, y), expected.At(x, y))
            << "dir " << int(c.dir) << " " << c.from << " -> " << c.to << " at " << x << "," << y;
  }
}

TEST(ScalePaint, NoStaleBandWithoutALengthChange) {
  RecordingCanvas canvas;
  EXPECT_TRUE(
      core::StaleBandAfterLengthChange(canvas, Face(core::rdHorizontal, 500, 60), 500).IsEmpty());
}

}  // namespace
