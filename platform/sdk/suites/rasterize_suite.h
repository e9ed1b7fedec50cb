// AI Rasterize Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostRasterizeSuite = "AI Rasterize Suite";
constexpr int32_t kHostRasterizeSuiteVersion = 12;

struct HostRasterizeSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostRasterizeSuite, 1);
