// AI MdMemory Suite: memory handles.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostMdMemorySuite = "AI MdMemory Suite";
constexpr int32_t kHostMdMemorySuiteVersion = 3;

struct HostMdMemorySuite {
    HostSlot reserved0;
    // 1: disposes a memory handle.
    HostErr (*DisposeHandle)(HostMemHandle handle);
};
HOST_SUITE_SLOT(HostMdMemorySuite, DisposeHandle, 1);
HOST_SUITE_SIZE(HostMdMemorySuite, 2);
