// Host memory blocks (SP Blocks Suite), also handed out by other suites.
#pragma once

#include <cstddef>

namespace host {

// A new block the plug-in frees with SP Blocks Suite function 1; null when out of memory.
void* NewHostBlock(size_t size);

}  // namespace host
