// AI Placed Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPlacedSuite = "AI Placed Suite";
constexpr int32_t kHostPlacedSuiteVersion = 10;

struct HostPlacedSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostPlacedSuite, 1);
