// Host memory blocks (SP Blocks Suite), also handed out by other suites.
// Large blocks are pages of their own in huge pages where the system grants
// them (host/system_pages.h): a plug-in's work blocks are touched once each,
// and ordinary pages would each fault on the first touch.
#pragma once

#include <cstddef>

namespace host {

// A new block the plug-in frees with SP Blocks Suite function 1; null when out of memory.
void* NewHostBlock(size_t size);
// Gives a block of the size back to the system (the host's list of blocks is
// the caller's to keep).
void ReleaseHostBlock(void* block, size_t size);

}  // namespace host
