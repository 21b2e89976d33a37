// CMenu: pop-up menus from the resource chain.
//   CMenu menu; menu.LoadMenu(IDR_MENU);
//   CMenu* popup = menu.GetSubMenu(0);
//   popup->EnableMenuItem(ID_CHANGE, MF_BYCOMMAND | MF_GRAYED);
//   UINT cmd = popup->TrackPopupMenu(TPM_RETURNCMD, x, y, this);  // 0: nothing chosen
#pragma once

#include <memory>
#include <vector>

#include "platform/wnd.h"

class CMenu {
public:
    CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;  // 0xFFFFFFFF for a pop-up
    CString GetMenuString(int position) const;
    // MF_ENABLED, MF_GRAYED or MF_DISABLED of a command; 0xFFFFFFFF when absent.
    UINT GetMenuState(UINT id) const;
    UINT EnableMenuItem(UINT id, UINT enable);
    // With TPM_RETURNCMD answers the chosen command (0 for none).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect* ignored = nullptr);

    std::uintptr_t zoMenuId() const { return m_menu; }

private:
    CMenu(std::uintptr_t menu, bool owned) : m_menu(menu), m_owned(owned) {}
    std::uintptr_t m_menu = 0;
    bool m_owned = false;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
};
