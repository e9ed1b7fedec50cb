// Host memory blocks (SP Blocks Suite).
#pragma once

#include <cstddef>

#include "sdk/host_types.h"

namespace ai {
struct SPAlloc {
    // A block of size bytes; any failure throws ai::Error('!MEM').
    static HostBlock AllocateBlock(size_t size);
};
}  // namespace ai

// Frees a block; a null block is passed over.
void FreeHostBlock(HostBlock block);
