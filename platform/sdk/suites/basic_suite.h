// SP Basic Suite: arrives in every message record; hands out the other suites.
#pragma once

#include "sdk/host_types.h"

struct HostBasicSuite {
    // 0: the suite of that name at exactly that version.
    HostErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
    // 1: gives back a suite acquired before.
    HostErr (*ReleaseSuite)(const char* name, int32_t version);
};
HOST_SUITE_SLOT(HostBasicSuite, AcquireSuite, 0);
HOST_SUITE_SLOT(HostBasicSuite, ReleaseSuite, 1);
HOST_SUITE_SIZE(HostBasicSuite, 2);
