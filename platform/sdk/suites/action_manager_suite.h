// AI Action Manager Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostActionManagerSuite = "AI Action Manager Suite";
constexpr int32_t kHostActionManagerSuiteVersion = 5;

struct HostActionManagerSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostActionManagerSuite, 1);
