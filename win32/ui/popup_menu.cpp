#include "win32/ui/popup_menu.h"

#include <string>
#include <vector>

#include "win32/ui/application.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

namespace ui {
namespace {

// Adds the items of `nodes` to `parent`, each with its submenu. A command's id is its position
// plus one: 0 is no choice.
void AddItems(HMENU parent, const core::MenuModel& items,
              const std::vector<core::MenuNode>& nodes) {
  for (const core::MenuNode& node : nodes) {
    const core::MenuItemModel& m = items.Item(node.position);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // A key shown beside the caption stands after a tab, where Windows aligns such keys.
    std::wstring text = Widen(m.keyText.empty() ? m.caption : m.caption + "\t" + m.keyText);
    if (m.IsSeparator()) {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
      // A checked radio item shows a bullet instead of a tick.
      info.fType = MFT_STRING | (m.radioItem ? MFT_RADIOCHECK : 0);
      info.fState = (m.checked ? MFS_CHECKED : 0) | (m.enabled ? 0 : MFS_DISABLED);
      info.wID = static_cast<UINT>(node.position + 1);
      info.dwTypeData = text.data();
      if (m.submenu) {
        // Owned by the menu from here: destroying the menu destroys it.
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = CreatePopupMenu();
        AddItems(info.hSubMenu, items, node.items);
      }
    }
    InsertMenuItemW(parent, static_cast<UINT>(GetMenuItemCount(parent)), TRUE, &info);
  }
}

}  // namespace

void PopupMenu::Popup(int x, int y, Form& owner) {
  if (!items_) return;
  UniqueMenu menu(CreatePopupMenu());
  AddItems(menu.get(), *items_, core::MenuTree(*items_));
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner.Handle());
  if (OnOpen) Application::Instance().Guard([&] { OnOpen(true); });
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                       x, y, owner.Handle(), nullptr));
  PostMessageW(owner.Handle(), WM_NULL, 0, 0);
  if (OnOpen) Application::Instance().Guard([&] { OnOpen(false); });
  if (chosen != 0 && OnItemClick) {
    Application::Instance().Guard([&] { OnItemClick(static_cast<int32_t>(chosen) - 1); });
  }
}

}  // namespace ui
