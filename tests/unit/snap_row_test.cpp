// Marks that snap: the edges in the row of screen pixels beyond the ruler's tick edge, and the
// one a mark or the pointer marker jumps to.
#include "core/measure_tool/snap_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/measure_tool/tolerance.h"

namespace {

using core::Rgb;

constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0x000000;

// A white row 400 pixels long with these pixels black.
std::vector<Rgb> Row(std::initializer_list<std::pair<int32_t, int32_t>> blackRuns) {
  std::vector<Rgb> row(400, kWhite);
  for (const auto& [from, to] : blackRuns) {
    for (int32_t i = from; i < to; ++i) row[i] = kBlack;
  }
  return row;
}

TEST(SnapRowTest, EdgesAreTheBoundariesBeforeEachChange) {
  // A box from 100 to 339 has edges at 100 and 340, its width apart; a one-pixel line at 360
  // has edges before and after it.
  const std::vector<Rgb> row = Row({{100, 340}, {360, 361}});
  EXPECT_EQ(core::SnapRow(row, core::kDefaultTolerance).Edges(),
            (std::vector<int32_t>{100, 340, 360, 361}));
  // The row's own ends are no edges, even where it starts or ends in another colour.
  EXPECT_EQ(core::SnapRow(Row({{0, 10}, {390, 400}}), 30).Edges(), (std::vector<int32_t>{10, 390}));
  EXPECT_TRUE(core::SnapRow({}, 30).Edges().empty());
}

TEST(SnapRowTest, EdgesFollowTheTolerance) {
  std::vector<Rgb> row(100, 0x808080);
  row[50] = 0x80809F;  // blue alone, 31 apart
  EXPECT_EQ(core::SnapRow(row, 30).Edges(), (std::vector<int32_t>{50, 51}));
  EXPECT_TRUE(core::SnapRow(row, 31).Edges().empty());
  EXPECT_EQ(core::SnapRow(Row({{10, 20}}), 254).Edges(), (std::vector<int32_t>{10, 20}));
  EXPECT_TRUE(core::SnapRow(Row({{10, 20}}), 255).Edges().empty());
}

TEST(SnapRowTest, ThePointerJumpsToTheNearestEdgeWithinSixPixels) {
  // Edges at 100, 340, 360 and 361.
  const core::SnapRow snap(Row({{100, 340}, {360, 361}}), 30);
  struct Case {
    int32_t pointer;
    std::optional<int32_t> snapped;
  };
  const Case cases[] = {
      {100, 100},          {94, 100},         {106, 100},          {93, std::nullopt},
      {107, std::nullopt}, {0, std::nullopt}, {346, 340},          {354, 360},
      {363, 361},          {367, 361},        {368, std::nullopt}, {399, std::nullopt},
      {350, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(snap.Snap(c.pointer), c.snapped) << c.pointer;
  // Half way between two edges: the one before.
  const core::SnapRow twoApart(Row({{100, 110}}), 30);
  EXPECT_EQ(twoApart.Snap(105), 100);
  EXPECT_EQ(twoApart.Snap(106), 110);
  EXPECT_EQ(core::SnapRow().Snap(5), std::nullopt);
}

}  // namespace
