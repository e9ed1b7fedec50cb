// SP Plug-ins Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPluginsSuite = "SP Plug-ins Suite";
constexpr int32_t kHostPluginsSuiteVersion = 6;

struct HostPluginsSuite {
    HostSlot reserved0_22[23];
    // 23: sets the name the host shows for the plug-in.
    HostErr (*SetPluginName)(HostPluginRef plugin, const char* name);
};
HOST_SUITE_SLOT(HostPluginsSuite, SetPluginName, 23);
HOST_SUITE_SIZE(HostPluginsSuite, 24);
