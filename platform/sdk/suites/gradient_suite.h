// AI Gradient Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostGradientSuite = "AI Gradient Suite";
constexpr int32_t kHostGradientSuiteVersion = 9;

struct HostGradientSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostGradientSuite, 1);
