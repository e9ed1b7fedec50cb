// AI Tool Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostToolSuite = "AI Tool Suite";
constexpr int32_t kHostToolSuiteVersion = 19;

struct HostToolSuite {
    // 0: adds a tool of the plug-in; the host sends it "AI Tool" messages while it is selected.
    HostErr (*AddTool)(HostPluginRef plugin, const char* name, int32_t options, HostTool* tool);
    HostSlot reserved1_5[5];
    // 6: the host's selected tool.
    HostErr (*GetSelectedTool)(HostTool* tool);
};
HOST_SUITE_SLOT(HostToolSuite, AddTool, 0);
HOST_SUITE_SLOT(HostToolSuite, GetSelectedTool, 6);
HOST_SUITE_SIZE(HostToolSuite, 7);
