#include "win32/ui/popup_menu.h"

#include <algorithm>
#include <stdexcept>

#include "win32/ui/application.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

namespace ui {

int32_t MenuItem::Position() const {
  return menu_->PositionOf(id_);
}
const core::MenuItemModel& MenuItem::Model() const {
  return menu_->model_.Item(Position());
}
void MenuItem::SetChecked(bool checked) {
  menu_->model_.SetChecked(Position(), checked);
}

MenuItem PopupMenu::Insert(int32_t position, core::MenuItemModel item, Handler onClick) {
  model_.Insert(position, std::move(item));
  const int id = static_cast<int>(handlers_.size());
  handlers_.push_back(std::move(onClick));
  ids_.insert(ids_.begin() + position, id);
  return MenuItem(this, id);
}

MenuItem PopupMenu::Add(core::MenuItemModel item, Handler onClick) {
  return Insert(Count(), std::move(item), std::move(onClick));
}

MenuItem PopupMenu::ItemAt(int32_t position) {
  if (position < 0 || position >= Count()) throw std::out_of_range("Menu index out of range");
  return MenuItem(this, ids_[static_cast<size_t>(position)]);
}

int32_t PopupMenu::PositionOf(int id) const {
  const auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) throw std::out_of_range("Menu item is gone");
  return static_cast<int32_t>(it - ids_.begin());
}

void PopupMenu::Popup(int x, int y, Form& owner) {
  UniqueMenu menu(CreatePopupMenu());
  for (int32_t i = 0; i < Count(); ++i) {
    const core::MenuItemModel& m = model_.Item(i);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    std::wstring text = Widen(m.caption);
    if (m.caption == "-") {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
      // A checked radio item shows a bullet instead of a tick.
      info.fType = MFT_STRING | (m.radioItem ? MFT_RADIOCHECK : 0);
      info.fState = (m.checked ? MFS_CHECKED : 0) | (m.enabled ? 0 : MFS_DISABLED);
      info.wID = static_cast<UINT>(i + 1);
      info.dwTypeData = text.data();
    }
    InsertMenuItemW(menu.get(), static_cast<UINT>(i), TRUE, &info);
  }
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner.Handle());
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                       x, y, owner.Handle(), nullptr));
  PostMessageW(owner.Handle(), WM_NULL, 0, 0);
  if (chosen != 0) Choose(static_cast<int32_t>(chosen) - 1);
}

void PopupMenu::Choose(int32_t position) {
  const int id = ids_.at(static_cast<size_t>(position));
  if (!model_.Choose(position)) return;
  if (handlers_[static_cast<size_t>(id)]) {
    const MenuItem sender(this, id);
    Application::Instance().Guard([&] { handlers_[static_cast<size_t>(id)](sender); });
  }
}

}  // namespace ui
