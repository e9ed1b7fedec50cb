// What the user does with a plug-in's panel in the host: opening its flyout
// menu, choosing an item, closing or reopening the panel. Each runs the
// plug-in's callback before it returns.
#pragma once

#include <cstdint>

#include "host/registrations.h"
#include "sdk/host_types.h"

namespace host {

// Opens the panel's flyout menu: the about-to-show callback runs first, so the
// items read as the plug-in set them. False for an unknown panel or one
// without a flyout menu.
bool OpenPanelFlyout(HostPanel panel);

// Chooses an item of the panel's flyout menu (its submenus included): the item
// callback runs with the id, as one undo step (host/undo_steps.h). False, and nothing runs, for an item that is
// missing, disabled, a separator or the parent of a submenu.
bool ChoosePanelFlyoutItem(HostPanel panel, int32_t itemId);

// The panel's flyout item as the host shows it, or null.
const FlyoutItem* PanelFlyoutItem(HostPanel panel, int32_t itemId);

// Closes (false) or reopens (true) the panel from its own frame, as the user
// does: the visibility callback runs when the state changes. False for an
// unknown panel.
bool ShowPanelByUser(HostPanel panel, bool shown);

}  // namespace host
