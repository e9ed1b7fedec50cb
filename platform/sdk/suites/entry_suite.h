// AI Entry Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostEntrySuite = "AI Entry Suite";
constexpr int32_t kHostEntrySuiteVersion = 7;

struct HostEntrySuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostEntrySuite, 1);
