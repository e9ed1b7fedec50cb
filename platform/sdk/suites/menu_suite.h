// AI Menu Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostMenuSuite = "AI Menu Suite";
constexpr int32_t kHostMenuSuiteVersion = 11;

// Where a menu item goes and what it reads.
struct HostMenuData {
    const char* groupName;
    HostUString itemText;
};

struct HostMenuSuite {
    // 0: adds a menu item; choosing it sends "AI Menu"/"AI Go" with the item.
    HostErr (*AddMenuItem)(HostPluginRef plugin, const char* name, const HostMenuData* data, int32_t options,
                           HostMenuItem* item);
    HostSlot reserved1_15[15];
    // 16: sets (1) or clears (0) the item's check mark.
    HostErr (*CheckItem)(HostMenuItem item, int32_t checked);
};
HOST_SUITE_SLOT(HostMenuSuite, AddMenuItem, 0);
HOST_SUITE_SLOT(HostMenuSuite, CheckItem, 16);
HOST_SUITE_SIZE(HostMenuSuite, 17);
