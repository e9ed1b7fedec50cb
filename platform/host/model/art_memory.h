// The memory of the art store. A document holds many small records (art,
// their anchors, the entries that find them and log their changes): they are
// cut from large regions by size, 16 bytes a step, and a record let go goes
// back to the list of its size for the next record of that size. The regions
// are asked of the system in huge pages (host/system_pages.h) and kept for
// later records, as a host keeps its art store. Larger requests go to the
// system allocator, and from a huge page on to pages of their own. Like the rest of the host, it is used on one thread.
// Built with AddressSanitizer, every record is its own allocation.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <unordered_map>
#include <utility>

namespace host {

// The largest record cut from the regions.
constexpr size_t kLargestArtRecord = 512;

// `bytes` of memory for a record; throws std::bad_alloc when there is none.
void* AllocateArtRecord(size_t bytes);
// Lets go of a record AllocateArtRecord gave for the same `bytes`.
void ReleaseArtRecord(void* record, size_t bytes) noexcept;

// The standard allocator interface over the art store's memory.
template <class T>
struct ArtAllocator {
    using value_type = T;
    ArtAllocator() = default;
    template <class U>
    ArtAllocator(const ArtAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateArtRecord(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { ReleaseArtRecord(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArtAllocator<U>&) const noexcept {
        return true;
    }
};

// A hash map whose entries live in the art store's memory.
template <class Key, class Value>
using ArtIndex = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                    ArtAllocator<std::pair<const Key, Value>>>;

}  // namespace host
