// The flyout menus of panels as the host keeps them: finding an item in a menu
// and the submenus hung on it, and disposing a menu with the submenus it owns.
#pragma once

#include <cstdint>

#include "host/registrations.h"
#include "sdk/host_types.h"

namespace host {

// The item of that id in the menu or, depth first, in the submenus hung on its
// items; null when there is none or the menu is not alive.
FlyoutItem* FindFlyoutItem(HostFlyoutMenu menu, int32_t itemId);

// Disposes a live menu: unhooks it from the menu it hangs on and disposes the
// submenus hung on its items. Counts a disposal of a menu a live panel still
// shows (Host::flyoutDisposalsInUse). False, counted as stale, when the menu is
// not alive.
bool DisposeFlyoutMenu(HostFlyoutMenu menu);

}  // namespace host
