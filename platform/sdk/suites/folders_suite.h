// AI Folders Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostFoldersSuite = "AI Folders Suite";
constexpr int32_t kHostFoldersSuiteVersion = 5;

struct HostFoldersSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostFoldersSuite, 1);
