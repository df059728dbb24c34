/*
 * Checks the choice between repainting separate pieces and repainting the one box given with them.
 * The cases sit on both sides of kMostPiecesPaintedApart, and the constant itself sets the number
 * of strips, so changing it moves the tested boundary too.
 */
#include "core/base/paint_pieces.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using core::Rect;

// `count` thin strips, two pixels apart, across a 60-pixel ruler.
std::vector<Rect> Strips(size_t count) {
  std::vector<Rect> strips;
  for (size_t i = 0; i < count; ++i) {
    // Strip i covers column 2i alone, leaving one column free before the next, so no two strips
    // touch.
    const auto x = static_cast<int32_t>(2 * i);
    strips.push_back({x, 40, x + 1, 60});
  }
  return strips;
}

TEST(PiecesToPaint, EachPieceOnItsOwnUpToAFewDozenElseTheirBox) {
  const Rect box{0, 40, 1000, 60};
  struct Case {
    const char* what;
    std::vector<Rect> pieces;
    std::vector<Rect> painted;
  };
  const Case cases[] = {
      {"no pieces read: the box", {}, {box}},
      {"the pointer marker's two strips far apart",
       {{10, 40, 11, 60}, {990, 40, 999, 60}},
       {{10, 40, 11, 60}, {990, 40, 999, 60}}},
      {"as many as are painted apart", Strips(core::kMostPiecesPaintedApart),
       Strips(core::kMostPiecesPaintedApart)},
      {"one more: the box", Strips(core::kMostPiecesPaintedApart + 1), {box}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::PiecesToPaint(c.pieces, box), c.painted) << c.what;
  }
}

}  // namespace
