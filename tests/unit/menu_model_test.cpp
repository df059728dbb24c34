#include "core/menu/menu_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/look/style.h"

namespace core {
namespace {

using Positions = std::vector<int32_t>;

// Positions of the ruler's popup menu once the three style items are in.
constexpr int32_t kPixels = 0;
constexpr int32_t kSeparatorN3 = 1;
constexpr int32_t kHorizontal = 2;
constexpr int32_t kVertical = 3;
constexpr int32_t kSeparatorN2 = 4;
constexpr int32_t kDefaultStyle = 5;
constexpr int32_t kOfficeStyle = 6;
constexpr int32_t kGrayStyle = 7;
constexpr int32_t kOrangeStyle = 8;
constexpr int32_t kSeparatorN1 = 9;
constexpr int32_t kAbout = 10;
constexpr int32_t kMinimize = 11;
constexpr int32_t kExit = 12;

MenuItemModel Separator(uint8_t group) {
  return {"-", 0, group, false, false, false};
}
MenuItemModel Command(const char* caption) {
  return {caption, 0, 3, false, false, false};
}

// The menu as the window's resource loads it, then the style items inserted after
// "Default Style" as the window's start-up does, before the loaded state moves any check.
MenuModel RulerMenuAfterStartUp() {
  MenuModel menu;
  menu.Add({"Pixels", 0, 1, true, false, true});
  menu.Add(Separator(1));
  menu.Add({"Horizontal (H)", 0, 2, true, true, true});
  menu.Add({"Vertical (V)", 0, 2, true, true, false});
  menu.Add(Separator(3));
  menu.Add({"Default Style", 0, 3, true, true, true});
  menu.Add(Separator(3));
  menu.Add(Command("About"));
  menu.Add(Command("Minimize To TrayBar"));
  menu.Add(Command("Exit"));
  const char* styleCaptions[] = {"Office 2007 Style", "Gray Style", "Orange Style"};
  const int32_t defaultStyle = menu.IndexOf("Default Style");
  for (int32_t i = 1; i <= 3; ++i) {
    menu.Insert(defaultStyle + i, {styleCaptions[i - 1], i, 3, true, true, false});
  }
  return menu;
}

TEST(RulerMenu, StyleItemsStandRightAfterDefaultStyleInTableOrder) {
  const MenuModel menu = RulerMenuAfterStartUp();
  std::vector<std::string> captions;
  for (int32_t i = 0; i < menu.Count(); ++i) captions.push_back(menu.Item(i).caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Pixels", "-", "Horizontal (H)", "Vertical (V)",
                                                "-", "Default Style", "Office 2007 Style",
                                                "Gray Style", "Orange Style", "-", "About",
                                                "Minimize To TrayBar", "Exit"}));
  // The style key relies on this: the item of style i has tag i and stands i after the first.
  for (int32_t style = 0; style <= 3; ++style) {
    EXPECT_EQ(menu.Item(kDefaultStyle + style).tag, style);
    EXPECT_EQ(menu.Item(kDefaultStyle + style).groupIndex, 3);
  }
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kHorizontal, kDefaultStyle}));
}

struct ChooseCase {
  const char* name;
  int32_t position;
  Positions checkedAfter;
};

TEST(RulerMenu, ChoosingAnItemMovesCheckMarksOnlyWithinItsRadioGroup) {
  const ChooseCase cases[] = {
      // No automatic check: the radio "Pixels" keeps its mark.
      {"Pixels", kPixels, {kPixels, kHorizontal, kDefaultStyle}},
      {"unchecked orientation", kVertical, {kPixels, kVertical, kDefaultStyle}},
      {"checked orientation leaves none", kHorizontal, {kPixels, kDefaultStyle}},
      {"checked style leaves none", kDefaultStyle, {kPixels, kHorizontal}},
      {"unchecked style", kGrayStyle, {kPixels, kHorizontal, kGrayStyle}},
      {"last style", kOrangeStyle, {kPixels, kHorizontal, kOrangeStyle}},
      {"About", kAbout, {kPixels, kHorizontal, kDefaultStyle}},
      {"Minimize To TrayBar", kMinimize, {kPixels, kHorizontal, kDefaultStyle}},
      {"Exit", kExit, {kPixels, kHorizontal, kDefaultStyle}},
  };
  for (const ChooseCase& c : cases) {
    MenuModel menu = RulerMenuAfterStartUp();
    EXPECT_TRUE(menu.Choose(c.position)) << c.name;
    EXPECT_EQ(menu.CheckedPositions(), c.checkedAfter) << c.name;
  }
}

TEST(RulerMenu, ChoosingTheOtherOrientationAfterClearingBothChecksIt) {
  MenuModel menu = RulerMenuAfterStartUp();
  menu.Choose(kHorizontal);
  menu.Choose(kVertical);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kVertical, kDefaultStyle}));
}

// Group 3 mixes radio style items with plain items. A fixture with checks on plain items
// shows that a style check never clears them and that checking them clears no style.
TEST(RulerMenu, PlainItemsSharingTheStyleGroupAreNeverTouched) {
  MenuModel menu = RulerMenuAfterStartUp();
  menu.SetChecked(kSeparatorN2, true);
  menu.SetChecked(kAbout, true);
  EXPECT_EQ(menu.CheckedPositions(),
            (Positions{kPixels, kHorizontal, kSeparatorN2, kDefaultStyle, kAbout}));

  menu.Choose(kOfficeStyle);
  menu.SetChecked(kGrayStyle, true);
  EXPECT_EQ(menu.CheckedPositions(),
            (Positions{kPixels, kHorizontal, kSeparatorN2, kGrayStyle, kAbout}));
}

TEST(RulerMenu, SettingCheckedFromCodeFollowsTheGroupRule) {
  MenuModel menu = RulerMenuAfterStartUp();
  // Start-up with a vertical ruler in style 2.
  menu.SetChecked(kVertical, true);
  menu.SetChecked(kDefaultStyle + 2, true);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kVertical, kGrayStyle}));

  // A check that goes off is not handed to anyone.
  menu.SetChecked(kGrayStyle, false);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kVertical}));
  // Nor does the group rule reach other groups: "Pixels" is a radio item of group 1.
  menu.SetChecked(kSeparatorN3, true);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kSeparatorN3, kVertical}));
}

// The flip key checks the other orientation item by the check marks, as the window does.
void FlipChecks(MenuModel& menu) {
  menu.SetChecked(menu.Item(kHorizontal).checked ? kVertical : kHorizontal, true);
}

TEST(RulerMenu, TwoFlipsRestoreTheOrientationChecks) {
  MenuModel menu = RulerMenuAfterStartUp();
  FlipChecks(menu);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kVertical, kDefaultStyle}));
  FlipChecks(menu);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kHorizontal, kDefaultStyle}));
}

TEST(RulerMenu, StyleKeyPastTheLastStyleChecksDefaultStyle) {
  MenuModel menu = RulerMenuAfterStartUp();
  int32_t styleIndex = 3;
  menu.SetChecked(kDefaultStyle + styleIndex, true);
  styleIndex = NextStyleIndex(styleIndex, 3);
  menu.SetChecked(kDefaultStyle + styleIndex, true);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{kPixels, kHorizontal, kDefaultStyle}));
}

// Only a check going on pushes siblings out. Two radio items inserted checked show it: taking
// the check off one, by code or by choosing it, leaves the other's alone.
TEST(MenuModel, LosingACheckClearsNoSibling) {
  MenuModel menu;
  menu.Add({"A", 0, 4, true, true, true});
  menu.Add({"B", 0, 4, true, true, true});
  menu.Add({"C", 0, 4, true, true, true});
  menu.SetChecked(0, false);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{1, 2}));
  menu.Choose(1);
  EXPECT_EQ(menu.CheckedPositions(), (Positions{2}));
}

TEST(MenuModel, DisabledItemKeepsItsCheckAndRunsNoHandler) {
  MenuModel menu;
  menu.Add({"A", 0, 0, true, true, true, /*enabled=*/false});
  menu.Add({"B", 0, 0, true, true, false, /*enabled=*/false});
  EXPECT_FALSE(menu.Choose(0));
  EXPECT_FALSE(menu.Choose(1));
  EXPECT_EQ(menu.CheckedPositions(), (Positions{0}));
}

TEST(MenuModel, PositionsOutsideTheListThrow) {
  MenuModel menu = RulerMenuAfterStartUp();
  EXPECT_THROW(menu.Insert(-1, {}), std::out_of_range);
  EXPECT_THROW(menu.Insert(menu.Count() + 1, {}), std::out_of_range);
  EXPECT_THROW(menu.Item(menu.Count()), std::out_of_range);
  EXPECT_THROW(menu.SetChecked(-1, true), std::out_of_range);
  EXPECT_THROW(menu.Choose(menu.Count()), std::out_of_range);
  EXPECT_EQ(menu.IndexOf("Nonexistent"), -1);
  // Appending at Count() is allowed.
  menu.Insert(menu.Count(), Command("Last"));
  EXPECT_EQ(menu.IndexOf("Last"), kExit + 1);
}

// A submenu item holds the deeper items after it, up to the next item at its level; an item
// deeper than any submenu that could hold it is left out rather than shown in the wrong menu.
TEST(MenuTree, NestsEachSubmenusItemsUnderIt) {
  MenuModel menu;
  const auto add = [&](uint8_t level, bool submenu) {
    MenuItemModel item{"item", 0, 3, false, false, false};
    item.level = level;
    item.submenu = submenu;
    menu.Add(item);
  };
  add(0, false);  // 0
  add(1, false);  // 1: no submenu holds it
  add(0, true);   // 2
  add(1, false);  // 3
  add(1, false);  // 4
  add(0, true);   // 5: an empty submenu
  add(0, false);  // 6
  const auto positions = [](const std::vector<MenuNode>& nodes) {
    std::vector<int32_t> p;
    for (const MenuNode& n : nodes) p.push_back(n.position);
    return p;
  };
  const std::vector<MenuNode> tree = MenuTree(menu);
  EXPECT_EQ(positions(tree), (Positions{0, 2, 5, 6}));
  EXPECT_EQ(positions(tree[1].items), (Positions{3, 4}));
  EXPECT_TRUE(tree[2].items.empty());
  EXPECT_TRUE(tree[0].items.empty());
}

}  // namespace
}  // namespace core
