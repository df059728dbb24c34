#include "win32/ui/popup_menu.h"

#include <string>

#include "win32/ui/application.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

namespace ui {

void PopupMenu::Popup(int x, int y, Form& owner) {
  if (!items_) return;
  UniqueMenu menu(CreatePopupMenu());
  for (int32_t i = 0; i < items_->Count(); ++i) {
    const core::MenuItemModel& m = items_->Item(i);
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
    }
    InsertMenuItemW(menu.get(), static_cast<UINT>(i), TRUE, &info);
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
