#include "geometry/aligned_block.h"

#include <cassert>
#include <cstddef>
#include <limits>
#include <new>

#include "shell/result_codes.h"

namespace {

constexpr std::align_val_t kAlignment{static_cast<size_t>(kAlignedBlockAlignment)};

}  // namespace

HostErr AllocAlignedBlock(uint64_t size, void** block, const char* label) {
    (void)label;
    assert(block);
    *block = nullptr;
    // No allocator can give more than half the address space; asking would only
    // fail later or abort under a checking allocator.
    if (size <= static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
        *block = ::operator new(static_cast<size_t>(size), kAlignment, std::nothrow);
    return *block ? 0 : kErrAlignedAlloc;
}

void FreeAlignedBlock(void* block) {
    if (block) ::operator delete(block, kAlignment);
}
