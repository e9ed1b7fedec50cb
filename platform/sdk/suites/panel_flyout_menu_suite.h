// AI Panel Flyout Menu Suite: the menus that open from a panel.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPanelFlyoutMenuSuite = "AI Panel Flyout Menu Suite";
constexpr int32_t kHostPanelFlyoutMenuSuiteVersion = 2;

struct HostPanelFlyoutMenuSuite {
    // 0: a new empty menu.
    HostErr (*NewMenu)(HostFlyoutMenu* menu);
    // 1: disposes a menu; harmless for a submenu whose root is already gone.
    HostErr (*DisposeMenu)(HostFlyoutMenu menu);
    HostSlot reserved2;
    // 3: appends an item.
    HostErr (*AppendItem)(HostFlyoutMenu menu, int32_t itemId, HostUString text);
    // 4: appends a separator.
    HostErr (*AppendSeparator)(HostFlyoutMenu menu, int32_t separatorId);
    HostSlot reserved5_7[3];
    // 8: enables (1) or disables (0) an item; answers 0 for an id the menu lacks.
    HostErr (*SetItemEnabled)(HostFlyoutMenu menu, int32_t itemId, int32_t enabled);
    HostSlot reserved9;
    // 10: sets (1) or clears (0) an item's check mark.
    HostErr (*SetItemChecked)(HostFlyoutMenu menu, int32_t itemId, int32_t checked);
    HostSlot reserved11_14[4];
    // 15: hangs a submenu on an item of the root.
    HostErr (*SetSubmenu)(HostFlyoutMenu root, int32_t itemId, HostFlyoutMenu submenu);
};
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, NewMenu, 0);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, DisposeMenu, 1);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, AppendItem, 3);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, AppendSeparator, 4);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, SetItemEnabled, 8);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, SetItemChecked, 10);
HOST_SUITE_SLOT(HostPanelFlyoutMenuSuite, SetSubmenu, 15);
HOST_SUITE_SIZE(HostPanelFlyoutMenuSuite, 16);
