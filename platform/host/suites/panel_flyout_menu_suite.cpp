/*
 * Builds panel flyout menus as records in the host's flyout menu table. Each menu holds a list of
 * items and separators in append order, and each item can carry one submenu. A submenu's record
 * names its owner, and SetSubmenu uses that link to refuse cycles. The enable and check setters
 * reach items through FindFlyoutItem, so they also find items in attached submenus.
 */
#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/suites/installers.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

FlyoutMenuRecord* FindMenu(HostFlyoutMenu menu) { return Host::Current().flyoutMenus.Find(menu); }

HostErr NewMenu(HostFlyoutMenu* menu) {
    if (!menu) return kHostErrBadParam;
    Host& host = Host::Current();
    auto record = std::make_unique<FlyoutMenuRecord>();
    record->order = host.NextOrder();
    *menu = host.flyoutMenus.Add<HostFlyoutMenu>(std::move(record));
    return kHostOK;
}

// DisposeFlyoutMenu does the removal, and its failure becomes kHostErrBadHandle.
HostErr DisposeMenu(HostFlyoutMenu menu) { return DisposeFlyoutMenu(menu) ? kHostOK : kHostErrBadHandle; }

HostErr AppendItem(HostFlyoutMenu menu, int32_t itemId, HostUString text) {
    FlyoutMenuRecord* record = FindMenu(menu);
    if (!record) return kHostErrBadHandle;
    // The menu is checked before the text, so a bad menu wins over a bad text handle.
    if (!IsUStringHandle(text)) return kHostErrBadHandle;
    FlyoutItem item;
    item.id = itemId;
    item.text = UStringText(text);
    record->items.push_back(std::move(item));
    return kHostOK;
}

// A separator keeps its id, but SetSubmenu skips separators, so nothing can hang on one.
HostErr AppendSeparator(HostFlyoutMenu menu, int32_t separatorId) {
    FlyoutMenuRecord* record = FindMenu(menu);
    if (!record) return kHostErrBadHandle;
    FlyoutItem item;
    item.id = separatorId;
    item.separator = true;
    record->items.push_back(std::move(item));
    return kHostOK;
}

// Items are found in the menu and in the submenus hung on it; an id the menu
// lacks changes nothing and is no error.
HostErr SetItemEnabled(HostFlyoutMenu menu, int32_t itemId, int32_t enabled) {
    if (!FindMenu(menu)) return kHostErrBadHandle;
    if (FlyoutItem* item = FindFlyoutItem(menu, itemId)) item->enabled = enabled != 0;
    return kHostOK;
}

HostErr SetItemChecked(HostFlyoutMenu menu, int32_t itemId, int32_t checked) {
    if (!FindMenu(menu)) return kHostErrBadHandle;
    if (FlyoutItem* item = FindFlyoutItem(menu, itemId)) item->checked = checked != 0;
    return kHostOK;
}

// Whether `menu` is `ancestor` or hangs, at any depth, on it.
bool HangsOn(HostFlyoutMenu menu, HostFlyoutMenu ancestor) {
    // Walks up the owner links. For C on B on A, HangsOn(C, A) tests C, then B, then A, and
    // answers true. The walk ends when the current handle has no record.
    for (FlyoutMenuRecord* record = FindMenu(menu); record; record = FindMenu(record->owner)) {
        if (menu == ancestor) return true;
        menu = record->owner;
    }
    return false;
}

HostErr SetSubmenu(HostFlyoutMenu root, int32_t itemId, HostFlyoutMenu submenu) {
    FlyoutMenuRecord* rootRecord = FindMenu(root);
    FlyoutMenuRecord* subRecord = FindMenu(submenu);
    if (!rootRecord || !subRecord) return kHostErrBadHandle;
    // A menu hangs on one item, and never on itself or on its own submenus.
    if (subRecord->owner || HangsOn(root, submenu)) return kHostErrBadParam;
    // Only the first non-separator item with the id counts.
    for (FlyoutItem& item : rootRecord->items) {
        if (item.separator || item.id != itemId) continue;
        // An item keeps its first submenu, and a second one is refused.
        if (item.submenu) return kHostErrBadParam;
        item.submenu = submenu;
        subRecord->owner = root;
        return kHostOK;
    }
    // No item carries the id.
    return kHostErrBadParam;
}

}  // namespace

void Install(HostPanelFlyoutMenuSuite& table) {
    table.NewMenu = &NewMenu;
    table.DisposeMenu = &DisposeMenu;
    table.AppendItem = &AppendItem;
    table.AppendSeparator = &AppendSeparator;
    table.SetItemEnabled = &SetItemEnabled;
    table.SetItemChecked = &SetItemChecked;
    table.SetSubmenu = &SetSubmenu;
}

}  // namespace host
