// AI Group Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostGroupSuite = "AI Group Suite";
constexpr int32_t kHostGroupSuiteVersion = 5;

struct HostGroupSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostGroupSuite, 1);
