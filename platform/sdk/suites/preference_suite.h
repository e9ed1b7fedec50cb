// AI Preference Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPreferenceSuite = "AI Preference Suite";
constexpr int32_t kHostPreferenceSuiteVersion = 7;

struct HostPreferenceSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostPreferenceSuite, 1);
