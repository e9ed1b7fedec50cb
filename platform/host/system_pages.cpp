#include "host/system_pages.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>

namespace host {

namespace {

constexpr size_t kPageBytes = 4096;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// What MapPages maps for the bytes: whole huge pages from one huge page on.
size_t MappedBytes(size_t bytes) {
    return bytes >= kHugePageBytes ? RoundUp(bytes, kHugePageBytes) : RoundUp(bytes, kPageBytes);
}

void* Map(size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

}  // namespace

void* MapPages(size_t bytes) {
    assert(bytes > 0);
    const size_t size = MappedBytes(bytes);
    if (size < kHugePageBytes) return Map(size);
    // A huge page more than needed, then the ends cut off so that the pages
    // start on a huge page.
    auto* raw = static_cast<uint8_t*>(Map(size + kHugePageBytes));
    if (!raw) return nullptr;
    const uintptr_t start = RoundUp(reinterpret_cast<uintptr_t>(raw), kHugePageBytes);
    uint8_t* pages = raw + (start - reinterpret_cast<uintptr_t>(raw));
    if (pages > raw) munmap(raw, static_cast<size_t>(pages - raw));
    const size_t tail = kHugePageBytes - static_cast<size_t>(pages - raw);
    if (tail > 0) munmap(pages + size, tail);
    // Only advice: without it the pages are ordinary ones.
    madvise(pages, size, MADV_HUGEPAGE);
    return pages;
}

void UnmapPages(void* pages, size_t bytes) {
    if (pages) munmap(pages, MappedBytes(bytes));
}

}  // namespace host
