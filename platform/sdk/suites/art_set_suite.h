// AI Art Set Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostArtSetSuite = "AI Art Set Suite";
constexpr int32_t kHostArtSetSuiteVersion = 9;

struct HostArtSetSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostArtSetSuite, 1);
