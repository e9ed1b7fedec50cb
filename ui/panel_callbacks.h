// The callbacks the host runs for the Engrave Panel. Each finds the plug-in
// object in the panel's user data and does nothing without it; none lets an
// exception out into the host.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

class VelmarPlugin;

// The panel's plug-in object (AI Panel Suite function 5), or null.
VelmarPlugin* PanelObject(HostPanel panel);

// A flyout item was chosen: its command runs (OnPanelFlyoutCommand).
void OnPanelFlyoutItem(HostPanel panel, int32_t itemId);
// The flyout is about to open: its items are enabled (UpdatePanelFlyout).
void OnPanelFlyoutAboutToShow(HostPanel panel);
// The panel was shown or hidden: the Window menu item's check mark follows.
void OnPanelVisibilityChanged(HostPanel panel, int32_t shown);
