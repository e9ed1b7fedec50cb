// AI Pathfinder Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPathfinderSuite = "AI Pathfinder Suite";
constexpr int32_t kHostPathfinderSuiteVersion = 7;

struct HostPathfinderSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostPathfinderSuite, 1);
