/*
 * Each block handed to a plug-in is recorded in the host's block map with its size; FreeBlock
 * takes the size from there to choose between unmapping pages and free, and refuses any block the
 * map does not hold.
 */
#include <cstdlib>

#include "host/blocks.h"
#include "host/host.h"
#include "host/suites/installers.h"
#include "host/system_pages.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// Both allocation and release apply this test to the same size, so a block is always released the
// way it was allocated.
bool IsLarge(size_t size) { return !kMemoryWatched && size >= kHugePageBytes; }

}  // namespace

void* NewHostBlock(size_t size) {
    // A zero size still asks malloc for one byte, so a successful request answers a non-null
    // block.
    void* memory = IsLarge(size) ? MapPages(size) : std::malloc(size ? size : 1);
    if (memory) Host::Current().blocks.emplace(memory, size);
    return memory;
}

void ReleaseHostBlock(void* block, size_t size) {
    if (IsLarge(size))
        UnmapPages(block, size);
    else
        std::free(block);
}

namespace {

HostErr AllocateBlock(size_t size, const char* /*debugName*/, HostBlock* block) {
    if (!block) return kHostErrBadParam;
    void* memory = NewHostBlock(size);
    if (!memory) return kHostErrNoMemory;
    *block = memory;
    return kHostOK;
}

HostErr FreeBlock(HostBlock block) {
    auto& blocks = Host::Current().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) return kHostErrBadHandle;
    const size_t size = it->second;
    blocks.erase(it);
    ReleaseHostBlock(block, size);
    return kHostOK;
}

}  // namespace

void Install(HostBlocksSuite& table) {
    table.AllocateBlock = &AllocateBlock;
    table.FreeBlock = &FreeBlock;
}

}  // namespace host
