// AI UUID Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUUIDSuite = "AI UUID Suite";
constexpr int32_t kHostUUIDSuiteVersion = 3;

struct HostUUIDSuite {
    // 0: the art with that identity; null when it no longer exists.
    HostErr (*FindArtByUUID)(const HostUUID* uuid, HostArt* art);
};
HOST_SUITE_SLOT(HostUUIDSuite, FindArtByUUID, 0);
HOST_SUITE_SIZE(HostUUIDSuite, 1);
