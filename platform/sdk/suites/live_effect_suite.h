// AI Live Effect Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostLiveEffectSuite = "AI Live Effect Suite";
constexpr int32_t kHostLiveEffectSuiteVersion = 7;

struct HostLiveEffectSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostLiveEffectSuite, 1);
