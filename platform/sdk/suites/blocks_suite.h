// SP Blocks Suite: host memory blocks.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostBlocksSuite = "SP Blocks Suite";
constexpr int32_t kHostBlocksSuiteVersion = 2;

struct HostBlocksSuite {
    // 0: allocates a block of size bytes, named for debugging.
    HostErr (*AllocateBlock)(size_t size, const char* debugName, HostBlock* block);
    // 1: frees a block.
    HostErr (*FreeBlock)(HostBlock block);
};
HOST_SUITE_SLOT(HostBlocksSuite, AllocateBlock, 0);
HOST_SUITE_SLOT(HostBlocksSuite, FreeBlock, 1);
HOST_SUITE_SIZE(HostBlocksSuite, 2);
