#pragma once
// A popup menu that shows a core::MenuModel (captions, separators, radio items and check
// marks) with the window system's menu and reports the chosen item. What choosing does, check
// marks included, is for whoever owns the model.

#include <cstdint>
#include <functional>

#include "core/menu/menu_model.h"

namespace ui {

class Form;

class PopupMenu {
 public:
  // The items to show; they are read each time the menu opens.
  void SetItems(const core::MenuModel* items) { items_ = items; }

  // Raised with the position of the chosen item.
  std::function<void(int32_t position)> OnItemClick;
  // Raised as the menu opens (true) and once it has closed (false).
  std::function<void(bool open)> OnOpen;

  // Opens the menu at screen point (x, y) and raises OnItemClick for the chosen item, if any.
  void Popup(int x, int y, Form& owner);

 private:
  const core::MenuModel* items_ = nullptr;
};

}  // namespace ui
