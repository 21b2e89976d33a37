// CMenu over the backend and the resource chain.
#include "platform/menu.h"

#include "resource_chain.h"
#include "seams.h"
#include "window_registry.h"

using namespace zo::platform;

// Loads menus from the resource chain, answers queries about their items and runs popups. A loaded
// CMenu owns its backend menu, while the wrappers GetSubMenu makes for popups are created as
// non-owning and live in the parent's m_subMenus. Pointers to them therefore end with the parent's
// DestroyMenu, which LoadMenu and the destructor also call.
CMenu::CMenu() = default;
CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::LoadMenu(UINT id) {
    DestroyMenu();
    const auto bytes = findChainResource(kResourceMenu, id);
    if (bytes.empty()) return FALSE;
    m_menu = backend().menuLoad(bytes);
    m_owned = m_menu != 0;
    return m_menu ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
    m_subMenus.clear();
    if (!m_menu) return FALSE;
    if (m_owned) backend().menuDestroy(m_menu);
    m_menu = 0;
    m_owned = false;
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position) {
    const auto items = backend().menuItems(m_menu);
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    const MenuId popup = items[static_cast<std::size_t>(position)].popup;
    if (!popup) return nullptr;
    // A popup asked for twice gives the same wrapper; held by unique_ptr, it stays in place when
    // the vector grows.
    for (auto& sub : m_subMenus)
        if (sub->m_menu == popup) return sub.get();
    m_subMenus.push_back(std::unique_ptr<CMenu>(new CMenu(popup, false)));
    return m_subMenus.back().get();
}

int CMenu::GetMenuItemCount() const { return m_menu ? static_cast<int>(backend().menuItems(m_menu).size()) : -1; }

UINT CMenu::GetMenuItemID(int position) const {
    const auto items = backend().menuItems(m_menu);
    if (position < 0 || position >= static_cast<int>(items.size())) return 0;
    const auto& item = items[static_cast<std::size_t>(position)];
    // A popup has no command id and gives all ones, distinct from the 0 for a position out of
    // range.
    return item.popup ? 0xFFFFFFFFU : item.id;
}

CString CMenu::GetMenuString(int position) const {
    const auto items = backend().menuItems(m_menu);
    if (position < 0 || position >= static_cast<int>(items.size())) return {};
    return CString(items[static_cast<std::size_t>(position)].text);
}

UINT CMenu::GetMenuState(UINT id) const {
    // Searches this level only, not the popups below. A result of 0 means found and enabled; all
    // ones means no such command.
    for (const auto& item : backend().menuItems(m_menu))
        if (!item.popup && item.id == id) return item.flags & (MF_GRAYED | MF_DISABLED);
    return 0xFFFFFFFFU;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    return static_cast<UINT>(backend().menuEnableItem(m_menu, id, enable));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const CRect*) {
    if (!m_menu) return FALSE;
    unsigned command = 0;
    if (auto scripted = seams::choosePopupCommand(*this)) {
        command = *scripted;
    } else {
        // TPM_RETURNCMD is added so that the choice comes back here; the caller's own flags then
        // decide whether it is returned or delivered to the owner.
        command = backend().menuTrack(m_menu, flags | TPM_RETURNCMD, x, y, idOf(owner));
    }
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    // Without TPM_RETURNCMD the choice goes to the owner as a command.
    if (command && owner) {
        zo::msgmap::Args args;
        args.message = WM_COMMAND;
        args.id = command;
        owner->zoDeliver(args);
    }
    return TRUE;
}
