// AI Timer Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostTimerSuite = "AI Timer Suite";
constexpr int32_t kHostTimerSuiteVersion = 5;

struct HostTimerSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostTimerSuite, 1);
