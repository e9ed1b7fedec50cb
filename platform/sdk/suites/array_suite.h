// AI Array Suite: host arrays of values.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostArraySuite = "AI Array Suite";
constexpr int32_t kHostArraySuiteVersion = 6;

struct HostArraySuite {
    HostSlot reserved0_1[2];
    // 2: releases an array.
    HostErr (*ReleaseArray)(HostArray array);
    HostSlot reserved3_4[2];
    // 5: the element count.
    HostErr (*GetCount)(HostArray array, int32_t* count);
    HostSlot reserved6_25[20];
    // 26: the real element at an index.
    HostErr (*GetReal)(HostArray array, int32_t index, double* value);
};
HOST_SUITE_SLOT(HostArraySuite, ReleaseArray, 2);
HOST_SUITE_SLOT(HostArraySuite, GetCount, 5);
HOST_SUITE_SLOT(HostArraySuite, GetReal, 26);
HOST_SUITE_SIZE(HostArraySuite, 27);
