#pragma once
// A popup menu's items and their check marks: radio groups and automatic checks. The platform
// layer shows what this model holds and runs the handlers; the rules live here.
//
// Submenus are part of the one list: an item with `submenu` opens a menu of the items that
// follow it one level deeper, up to the next item at its own level or above. Positions count
// every item, whatever its level, so choosing an item in a submenu is choosing its position.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// The caption that makes an item a separator line.
inline constexpr std::string_view kMenuSeparator = "-";

struct MenuItemModel {
  std::string caption;
  int32_t tag = 0;
  uint8_t groupIndex = 0;
  bool radioItem = false;
  bool autoCheck = false;
  bool checked = false;
  bool enabled = true;
  bool submenu = false;  // opens the items after it that stand one level deeper
  uint8_t level = 0;     // 0: the menu itself; 1: a submenu of it
  // The key that does what the item does, shown beside its caption as the platform shows such
  // keys ("Z", "Del"); empty for none.
  std::string keyText{};
  bool IsSeparator() const { return caption == kMenuSeparator; }
};

// Positions count from 0 in display order. A position outside the list throws
// std::out_of_range, as the item lists of Delphi's VCL raise a list-index error.
class MenuModel {
 public:
  // 0 <= position <= Count(); the items from `position` on move down by one.
  void Insert(int32_t position, MenuItemModel item);
  void Add(MenuItemModel item) { Insert(Count(), std::move(item)); }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const MenuItemModel& Item(int32_t position) const;
  // Position of the first item with this caption, or -1.
  int32_t IndexOf(std::string_view caption) const;

  // Setting a radio item's check from off to on clears every other radio item of its group.
  // Items that are not radio items keep theirs whatever their group, and a check that goes
  // off is never handed to another item.
  void SetChecked(int32_t position, bool checked);
  // The key shown beside the item's caption (none when empty).
  void SetKeyText(int32_t position, std::string keyText);

  // The check-mark part of choosing an item from the menu: an enabled item with automatic
  // check inverts its check, under the group rule above. Returns whether the item's click
  // handler (if it has one) is to run, that is whether the item is enabled.
  bool Choose(int32_t position);

  // Positions of the checked items, in order.
  std::vector<int32_t> CheckedPositions() const;

 private:
  void CheckPosition(int32_t position, int32_t end) const;
  void UncheckRadioSiblings(int32_t position);

  std::vector<MenuItemModel> items_;
};

// The menu as a window system builds it: each item with the items of the submenu it opens, by
// their positions in the one list.
struct MenuNode {
  int32_t position = 0;
  std::vector<MenuNode> items;
};
// An item deeper than a submenu that would hold it is left out.
std::vector<MenuNode> MenuTree(const MenuModel& menu);

}  // namespace core
