// AI Shape Construction Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostShapeConstructionSuite = "AI Shape Construction Suite";
constexpr int32_t kHostShapeConstructionSuiteVersion = 8;

struct HostShapeConstructionSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostShapeConstructionSuite, 1);
