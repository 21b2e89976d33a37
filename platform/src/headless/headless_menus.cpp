// Headless menus, loaded from menu templates.
#include "headless_backend.h"
#include "platform/wintypes.h"

namespace zo::platform::headless {
namespace {

// Turns a parsed menu template into map entries keyed by number, one for the menu and one for each
// pop-up, and serves lookup, enabling and destruction from that map. Building is depth first, and
// a menu takes its number before its children: if the root gets 5, its first pop-up gets 6. Items
// refer to pop-ups by that number, and the destroy and enable walks take a zero popup to mean a
// plain command.
MenuId build(std::map<MenuId, Menu>& menus, MenuId& next, const MenuNode& node) {
    const MenuId id = next++;
    menus[id];
    for (const MenuNode& child : node.children) {
        MenuItem item;
        item.text = child.text;
        item.flags = child.flags;
        if (child.flags & MF_POPUP) item.popup = build(menus, next, child);
        else item.id = child.id;
        menus[id].items.push_back(item);
    }
    return id;
}

}  // namespace

MenuId HeadlessBackend::menuLoad(std::span<const std::byte> bytes) {
    const auto root = parseMenuTemplate(bytes);
    if (!root) return 0;
    return build(m_menus, m_nextMenu, *root);
}

void HeadlessBackend::menuDestroy(MenuId menu) {
    auto it = m_menus.find(menu);
    if (it == m_menus.end()) return;
    // The items are copied because the erase frees the list that the loop still has to walk.
    const auto items = it->second.items;
    m_menus.erase(it);
    for (const auto& item : items)
        if (item.popup) menuDestroy(item.popup);
}

std::vector<MenuItem> HeadlessBackend::menuItems(MenuId menu) {
    auto it = m_menus.find(menu);
    return it == m_menus.end() ? std::vector<MenuItem>{} : it->second.items;
}

// By command, searching the pop-ups too, as the system does.
int HeadlessBackend::menuEnableItem(MenuId menu, unsigned item, unsigned flags) {
    auto it = m_menus.find(menu);
    if (it == m_menus.end()) return -1;
    for (auto& entry : it->second.items) {
        if (flags & MF_BYPOSITION) break;
        if (!entry.popup && entry.id == item) {
            const int old = static_cast<int>(entry.flags & (MF_GRAYED | MF_DISABLED));
            entry.flags = (entry.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
            return old;
        }
        if (entry.popup) {
            const int r = menuEnableItem(entry.popup, item, flags);
            // Zero is a real answer here, an item that was enabled, so only a negative result lets
            // the search go on.
            if (r >= 0) return r;
        }
    }
    if (flags & MF_BYPOSITION) {
        auto& items = it->second.items;
        if (item >= items.size()) return -1;
        const int old = static_cast<int>(items[item].flags & (MF_GRAYED | MF_DISABLED));
        // Just the two state bits change: a grayed pop-up item given MF_BYPOSITION alone returns
        // MF_GRAYED and keeps MF_POPUP.
        items[item].flags = (items[item].flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
        return old;
    }
    return -1;
}

}  // namespace zo::platform::headless
