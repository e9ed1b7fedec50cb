// AI Context Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostContextSuite = "AI Context Suite";
constexpr int32_t kHostContextSuiteVersion = 10;

struct HostContextSuite {
    // 0: the host's main window.
    HostErr (*GetMainWindow)(HostWindow* window);
    // 1: enters the application context; contexts nest.
    HostErr (*EnterContext)(HostPluginRef plugin, HostContext* context);
    // 2: leaves a context entered before.
    HostErr (*LeaveContext)(HostContext context);
};
HOST_SUITE_SLOT(HostContextSuite, GetMainWindow, 0);
HOST_SUITE_SLOT(HostContextSuite, EnterContext, 1);
HOST_SUITE_SLOT(HostContextSuite, LeaveContext, 2);
HOST_SUITE_SIZE(HostContextSuite, 3);
