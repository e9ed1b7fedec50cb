// AI Cursor Snap Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostCursorSnapSuite = "AI Cursor Snap Suite";
constexpr int32_t kHostCursorSnapSuiteVersion = 16;

struct HostCursorSnapSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostCursorSnapSuite, 1);
