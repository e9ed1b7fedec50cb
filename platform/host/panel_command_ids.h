// Commands a plug-in's panel answers by item id although its flyout menu does
// not show them: the host sends the item callback with the id, as it does for
// a chosen item, after the about-to-show callback has run.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

namespace host {

// Runs the panel's flyout item callback with the id as one undo step, the
// about-to-show callback first. False, and nothing runs, for an unknown panel,
// one without an item callback, or an id the menu shows (those are chosen with
// ChoosePanelFlyoutItem, which honours their state).
bool SendPanelCommandId(HostPanel panel, int32_t itemId);

}  // namespace host
