#include "win32/ui/popup_menu.h"

#include <string>
#include <vector>

#include "win32/ui/application.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

namespace ui {

void PopupMenu::Popup(int x, int y, Form& owner) {
  if (!items_) return;
  UniqueMenu menu(CreatePopupMenu());
  // The menu each level's items go into: a submenu item opens the next level.
  std::vector<HMENU> levels{menu.get()};
  for (int32_t i = 0; i < items_->Count(); ++i) {
    const core::MenuItemModel& m = items_->Item(i);
    if (m.level >= levels.size()) continue;  // a deeper item without its submenu item
    levels.resize(m.level + 1u);
    HMENU parent = levels.back();
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    std::wstring text = Widen(m.caption);
    if (m.IsSeparator()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
      // A checked radio item shows a bullet instead of a tick.
      info.fType = MFT_STRING | (m.radioItem ? MFT_RADIOCHECK : 0);
      info.fState = (m.checked ? MFS_CHECKED : 0) | (m.enabled ? 0 : MFS_DISABLED);
      info.wID = static_cast<UINT>(i + 1);
      info.dwTypeData = text.data();
      if (m.submenu) {
        // Owned by the menu from here: destroying the menu destroys it.
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        levels.push_back(info.hSubMenu);
      }
    }
    InsertMenuItemW(parent, static_cast<UINT>(GetMenuItemCount(parent)), TRUE, &info);
  }
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner.Handle());
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                       x, y, owner.Handle(), nullptr));
  PostMessageW(owner.Handle(), WM_NULL, 0, 0);
  if (chosen != 0 && OnItemClick) {
    Application::Instance().Guard([&] { OnItemClick(static_cast<int32_t>(chosen) - 1); });
  }
}

}  // namespace ui
