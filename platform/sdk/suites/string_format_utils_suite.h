// AI String Format Utils Suite: number formats.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostStringFormatUtilsSuite = "AI String Format Utils Suite";
constexpr int32_t kHostStringFormatUtilsSuiteVersion = 3;

struct HostStringFormatUtilsSuite {
    HostSlot reserved0_4[5];
    // 5: disposes a number format.
    HostErr (*DisposeFormat)(HostNumberFormat format);
    HostSlot reserved6_10[5];
    // 11: parses a number; a null format is the host's default. 'NF!P' when the text
    // holds no number, leaving the value untouched.
    HostErr (*ParseNumber)(HostNumberFormat format, HostUString text, double* value);
};
HOST_SUITE_SLOT(HostStringFormatUtilsSuite, DisposeFormat, 5);
HOST_SUITE_SLOT(HostStringFormatUtilsSuite, ParseNumber, 11);
HOST_SUITE_SIZE(HostStringFormatUtilsSuite, 12);
