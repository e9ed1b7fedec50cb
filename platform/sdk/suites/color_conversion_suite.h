// AI Color Conversion Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostColorConversionSuite = "AI Color Conversion Suite";
constexpr int32_t kHostColorConversionSuiteVersion = 10;

struct HostColorConversionSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostColorConversionSuite, 1);
