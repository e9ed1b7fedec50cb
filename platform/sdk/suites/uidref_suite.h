// AI UIDREF Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUIDREFSuite = "AI UIDREF Suite";
constexpr int32_t kHostUIDREFSuiteVersion = 8;

struct HostUIDREFSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostUIDREFSuite, 1);
