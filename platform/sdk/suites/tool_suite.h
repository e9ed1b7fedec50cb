// AI Tool Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostToolSuite = "AI Tool Suite";
constexpr int32_t kHostToolSuiteVersion = 19;

struct HostToolSuite {
    HostSlot reserved0_5[6];
    // 6: the host's selected tool.
    HostErr (*GetSelectedTool)(HostTool* tool);
};
HOST_SUITE_SLOT(HostToolSuite, GetSelectedTool, 6);
HOST_SUITE_SIZE(HostToolSuite, 7);
