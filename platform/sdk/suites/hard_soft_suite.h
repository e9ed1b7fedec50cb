// AI Hard Soft Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostHardSoftSuite = "AI Hard Soft Suite";
constexpr int32_t kHostHardSoftSuiteVersion = 6;

struct HostHardSoftSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostHardSoftSuite, 1);
