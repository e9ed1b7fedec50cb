// AI File Path Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostFilePathSuite = "AI File Path Suite";
constexpr int32_t kHostFilePathSuiteVersion = 8;

struct HostFilePathSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostFilePathSuite, 1);
