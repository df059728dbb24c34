#pragma once
// The ruler's popup menu as the command table makes it (core/ruler/ruler_commands.h): its items
// in the table's order, each with the row it runs, and their check marks, those that follow the
// ruler's state among them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/menu/menu_model.h"
#include "core/ruler/ruler_commands.h"

namespace core {

class RulerMenu {
 public:
  RulerMenu();

  const MenuModel& Items() const { return items_; }
  // The row of the item at `position`; outside the menu, std::out_of_range.
  const CommandRow& RowAt(int32_t position) const;
  Command CommandAt(int32_t position) const { return RowAt(position).id; }

  // The item of `command` whose tag is `tag`: whether it is checked; checking it (the radio rule
  // clears the rest of its group). Std::out_of_range where the menu has none.
  bool Checked(Command command, int32_t tag) const;
  void Check(Command command, int32_t tag);
  // The key shown beside the item of `command` (tag 0), in place of its row's.
  void ShowKey(Command command, std::string keyText) {
    items_.SetKeyText(PositionOf(command, 0), std::move(keyText));
  }
  // Choosing the item at `position`: its check mark follows the menu's rules. Whether its row is
  // to run.
  bool Choose(int32_t position) { return items_.Choose(position); }
  // Sets the check marks that follow the ruler's state to what `model` shows; true when any
  // changed.
  bool Follow(const RulerModel& model);

 private:
  int32_t PositionOf(Command command, int32_t tag) const;

  MenuModel items_;
  std::vector<const CommandRow*> rows_;  // by position
};

}  // namespace core
