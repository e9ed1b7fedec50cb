// Where the engine's planes and checksum arrays get their memory: the aligned-block
// allocator, held in a replaceable pair so that allocation failures can be
// exercised and every release counted.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

struct PlaneAllocator {
    // As AllocAlignedBlock: writes the block or null, answers 0 or 'MEMO'.
    HostErr (*allocate)(uint64_t size, void** block, const char* label);
    // As FreeAlignedBlock: null is passed over.
    void (*release)(void* block);
};

extern PlaneAllocator g_planeAllocator;
