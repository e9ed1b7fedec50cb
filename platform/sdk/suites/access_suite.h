// SP Access Suite: the module's lock and its platform handles.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostAccessSuite = "SP Access Suite";
constexpr int32_t kHostAccessSuiteVersion = 3;

// The platform handles of a loaded module: on this platform both name the module
// instance that the Win32 resource loaders accept.
struct HostPlatformHandles {
    void* first;
    void* second;
};

struct HostAccessSuite {
    // 0: locks the module in memory.
    HostErr (*AcquirePlugin)(HostPluginRef plugin, HostAccessRef* access);
    // 1: releases that lock.
    HostErr (*ReleasePlugin)(HostAccessRef access);
    // 2: the access handle of a running plug-in.
    HostErr (*GetPluginAccess)(HostPluginRef plugin, HostAccessRef* access);
    HostSlot reserved3_5[3];
    // 6: the module's platform handles.
    HostErr (*GetPlatformHandles)(HostAccessRef access, HostPlatformHandles* handles);
};
HOST_SUITE_SLOT(HostAccessSuite, AcquirePlugin, 0);
HOST_SUITE_SLOT(HostAccessSuite, ReleasePlugin, 1);
HOST_SUITE_SLOT(HostAccessSuite, GetPluginAccess, 2);
HOST_SUITE_SLOT(HostAccessSuite, GetPlatformHandles, 6);
HOST_SUITE_SIZE(HostAccessSuite, 7);
