// AI UID Utils Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUIDUtilsSuite = "AI UID Utils Suite";
constexpr int32_t kHostUIDUtilsSuiteVersion = 9;

struct HostUIDUtilsSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostUIDUtilsSuite, 1);
