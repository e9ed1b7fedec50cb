// AI Path Style Suite: how paths and compound paths are painted.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPathStyleSuite = "AI Path Style Suite";
constexpr int32_t kHostPathStyleSuiteVersion = 14;

struct HostPathStyleSuite {
    // 0: the art's path style; the flag is a further answer of the host and may be null.
    HostErr (*GetPathStyle)(HostArt art, HostPathStyle* style, int32_t* flag);
    // 1: sets the art's path style; every field is kept as written.
    HostErr (*SetPathStyle)(HostArt art, const HostPathStyle* style);
};
HOST_SUITE_SLOT(HostPathStyleSuite, GetPathStyle, 0);
HOST_SUITE_SLOT(HostPathStyleSuite, SetPathStyle, 1);
HOST_SUITE_SIZE(HostPathStyleSuite, 2);
