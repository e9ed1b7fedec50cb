/*
 * Keeps flyout menus consistent on disposal. DisposeFlyoutMenu clears the owner's item that points
 * at the menu, then removes the menu and every submenu hung under it. Menus are looked up through
 * the current host's flyoutMenus, so a handle already removed is simply not found.
 */
#include "host/flyout_menus.h"

#include <vector>

#include "host/host.h"

namespace host {

namespace {

FlyoutMenuRecord* FindMenu(HostFlyoutMenu menu) { return Host::Current().flyoutMenus.Find(menu); }

bool ShownByLivePanel(HostFlyoutMenu menu) {
    bool shown = false;
    Host::Current().panels.ForEach([&](const PanelRecord& panel) { shown = shown || panel.flyout == menu; });
    return shown;
}

void Unhook(const FlyoutMenuRecord& record, HostFlyoutMenu menu) {
    FlyoutMenuRecord* owner = FindMenu(record.owner);
    if (!owner) return;
    for (FlyoutItem& item : owner->items)
        if (item.submenu == menu) item.submenu = nullptr;
}

void DisposeTree(HostFlyoutMenu menu) {
    Host& host = Host::Current();
    FlyoutMenuRecord* record = FindMenu(menu);
    if (!record) return;
    // Each menu of the tree that a live panel still shows adds one to flyoutDisposalsInUse,
    // submenus included.
    if (ShownByLivePanel(menu)) ++host.flyoutDisposalsInUse;
    // Submenu handles are copied out first because the record is not touched after Remove.
    std::vector<HostFlyoutMenu> submenus;
    for (const FlyoutItem& item : record->items)
        if (item.submenu) submenus.push_back(item.submenu);
    host.flyoutMenus.Remove(menu);
    for (HostFlyoutMenu submenu : submenus) DisposeTree(submenu);
}

}  // namespace

FlyoutItem* FindFlyoutItem(HostFlyoutMenu menu, int32_t itemId) {
    FlyoutMenuRecord* record = FindMenu(menu);
    if (!record) return nullptr;
    // The menu's own items are checked before any submenu, and separators never match an id.
    for (FlyoutItem& item : record->items)
        if (!item.separator && item.id == itemId) return &item;
    for (FlyoutItem& item : record->items) {
        if (!item.submenu) continue;
        if (FlyoutItem* found = FindFlyoutItem(item.submenu, itemId)) return found;
    }
    return nullptr;
}

bool DisposeFlyoutMenu(HostFlyoutMenu menu) {
    const FlyoutMenuRecord* record = FindMenu(menu);
    if (!record) {
        ++Host::Current().staleFlyoutDisposals;
        return false;
    }
    // Unhooked first, so the owner's item no longer names the removed handle.
    Unhook(*record, menu);
    DisposeTree(menu);
    return true;
}

}  // namespace host
