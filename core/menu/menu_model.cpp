/*
 * Holds a menu as one flat list and keeps its check marks consistent as items are set or chosen.
 * Positions are checked on entry, before the list is indexed. MenuTree then turns the flat list
 * into nested nodes that refer back to it by position.
 */
#include "core/menu/menu_model.h"

#include <stdexcept>
#include <utility>

namespace core {

void MenuModel::CheckPosition(int32_t position, int32_t end) const {
  if (position < 0 || position >= end) {
    throw std::out_of_range("Menu index out of range");
  }
}

void MenuModel::Insert(int32_t position, MenuItemModel item) {
  // One more than Count(), so that inserting at the end is allowed.
  CheckPosition(position, Count() + 1);
  items_.insert(items_.begin() + position, std::move(item));
}

const MenuItemModel& MenuModel::Item(int32_t position) const {
  CheckPosition(position, Count());
  return items_[static_cast<size_t>(position)];
}

int32_t MenuModel::IndexOf(std::string_view caption) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].caption == caption) return i;
  }
  return -1;
}

void MenuModel::SetChecked(int32_t position, bool checked) {
  CheckPosition(position, Count());
  MenuItemModel& item = items_[static_cast<size_t>(position)];
  // Setting a check that is already on stops here, so it leaves the rest of its radio group
  // untouched.
  if (item.checked == checked) return;
  item.checked = checked;
  if (checked && item.radioItem) UncheckRadioSiblings(position);
}

void MenuModel::SetKeyText(int32_t position, std::string keyText) {
  CheckPosition(position, Count());
  items_[static_cast<size_t>(position)].keyText = std::move(keyText);
}

void MenuModel::UncheckRadioSiblings(int32_t position) {
  const uint8_t group = items_[static_cast<size_t>(position)].groupIndex;
  for (int32_t i = 0; i < Count(); ++i) {
    MenuItemModel& other = items_[static_cast<size_t>(i)];
    if (i != position && other.radioItem && other.groupIndex == group) other.checked = false;
  }
}

bool MenuModel::Choose(int32_t position) {
  const MenuItemModel& item = Item(position);
  if (!item.enabled) return false;
  // A checked radio item with autoCheck is switched off by this, which can leave its group with
  // none checked.
  if (item.autoCheck) SetChecked(position, !item.checked);
  return true;
}

std::vector<int32_t> MenuModel::CheckedPositions() const {
  std::vector<int32_t> positions;
  for (int32_t i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].checked) positions.push_back(i);
  }
  return positions;
}

std::vector<MenuNode> MenuTree(const MenuModel& menu) {
  std::vector<MenuNode> tree;
  // The list each level's items go into: a submenu item opens the next level.
  std::vector<std::vector<MenuNode>*> levels{&tree};
  for (int32_t i = 0; i < menu.Count(); ++i) {
    const MenuItemModel& item = menu.Item(i);
    // With no submenu open, levels holds one list, so an item at level 1 is skipped, and so is
    // anything deeper that follows it.
    if (item.level >= levels.size()) continue;
    // Closes the deeper levels before the push below: growing this list may move its nodes, which
    // would leave pointers to their item lists dangling.
    levels.resize(item.level + 1u);
    levels.back()->push_back({i, {}});
    if (item.submenu) levels.push_back(&levels.back()->back().items);
  }
  return tree;
}

}  // namespace core
