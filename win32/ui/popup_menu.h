#pragma once
// A popup menu: its items' check marks follow the rules of core::MenuModel; this shows them
// with the window system's menu and runs the chosen item's handler.

#include <functional>
#include <string>
#include <vector>

#include "core/menu_model.h"

namespace ui {

class Form;
class PopupMenu;

// A stable handle to one item, whatever is inserted before it.
class MenuItem {
 public:
  MenuItem() = default;
  MenuItem(PopupMenu* menu, int id) : menu_(menu), id_(id) {}
  int32_t Position() const;
  const core::MenuItemModel& Model() const;
  bool Checked() const { return Model().checked; }
  void SetChecked(bool checked);
  int32_t Tag() const { return Model().tag; }
  const std::string& Caption() const { return Model().caption; }
  bool operator==(const MenuItem& o) const { return menu_ == o.menu_ && id_ == o.id_; }

 private:
  PopupMenu* menu_ = nullptr;
  int id_ = -1;
};

class PopupMenu {
 public:
  using Handler = std::function<void(const MenuItem& sender)>;

  MenuItem Insert(int32_t position, core::MenuItemModel item, Handler onClick = {});
  MenuItem Add(core::MenuItemModel item, Handler onClick = {});
  int32_t Count() const { return model_.Count(); }
  MenuItem ItemAt(int32_t position);
  const core::MenuModel& Model() const { return model_; }

  // Opens the menu at screen point (x, y) and runs the chosen item, if any.
  void Popup(int x, int y, Form& owner);
  // What choosing an item does, without the menu on screen.
  void Choose(int32_t position);

 private:
  friend class MenuItem;
  int32_t PositionOf(int id) const;

  core::MenuModel model_;
  std::vector<int> ids_;           // by position
  std::vector<Handler> handlers_;  // by id
};

}  // namespace ui
