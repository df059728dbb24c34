/*
 * Turns the command table into menu items and keeps their check marks, with `items_` and `rows_`
 * filled side by side so that one position names both an item and its row.
 */
#include "core/ruler/ruler_menu.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace core {

RulerMenu::RulerMenu() {
  for (const CommandRow& row : RulerCommandRows()) {
    for (MenuChoice& choice : ChoicesOf(row)) {
      MenuItemModel item;
      item.caption = std::move(choice.caption);
      item.tag = choice.tag;
      item.groupIndex = row.menu.group;
      item.radioItem = row.menu.radio;
      item.autoCheck = row.menu.autoCheck;
      item.submenu = row.menu.submenu;
      item.level = row.menu.level;
      // Items under `CheckRule::kState` start unchecked here and get their marks from `Follow`.
      item.checked = row.check == CheckRule::kMenu && choice.tag == row.madeChecked;
      item.keyText = std::string(row.shownKey);
      items_.Add(std::move(item));
      // A row with three choices is pushed three times; the pointers need the table to outlive the
      // menu.
      rows_.push_back(&row);
    }
  }
}

const CommandRow& RulerMenu::RowAt(int32_t position) const {
  items_.Item(position);  // throws for a position outside the menu
  return *rows_[static_cast<size_t>(position)];
}

// `MenuPosition` is given only the command and tag, so its answer fits `items_` only while the
// constructor keeps the order it counts by.
int32_t RulerMenu::PositionOf(Command command, int32_t tag) const {
  const int32_t position = MenuPosition(command, tag);
  if (position < 0) throw std::out_of_range("Menu item is gone");
  return position;
}

bool RulerMenu::Checked(Command command, int32_t tag) const {
  return items_.Item(PositionOf(command, tag)).checked;
}

void RulerMenu::Check(Command command, int32_t tag) {
  items_.SetChecked(PositionOf(command, tag), true);
}

bool RulerMenu::Follow(const RulerModel& model) {
  bool changed = false;
  for (int32_t i = 0; i < items_.Count(); ++i) {
    const CommandRow& row = *rows_[static_cast<size_t>(i)];
    if (row.check != CheckRule::kState) continue;
    const bool checked = row.checked(model, items_.Item(i).tag);
    // Equal marks are skipped, so true means a real change and the model calls `MenuChanged` only
    // then.
    if (checked == items_.Item(i).checked) continue;
    items_.SetChecked(i, checked);
    changed = true;
  }
  return changed;
}

}  // namespace core
