// AI Annotator Drawer Suite. No function of it is called; it is offered so that acquisition succeeds.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostAnnotatorDrawerSuite = "AI Annotator Drawer Suite";
constexpr int32_t kHostAnnotatorDrawerSuiteVersion = 8;

struct HostAnnotatorDrawerSuite {
    HostSlot reserved0_0[1];
};
HOST_SUITE_SIZE(HostAnnotatorDrawerSuite, 1);
