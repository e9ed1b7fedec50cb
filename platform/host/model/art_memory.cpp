#include "host/model/art_memory.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "host/system_pages.h"

namespace host {

namespace {

constexpr size_t kStep = 16;
constexpr size_t kClasses = kLargestArtRecord / kStep;
// Two huge pages a region.
constexpr size_t kRegionBytes = 2 * kHugePageBytes;

static_assert(kStep >= alignof(std::max_align_t) && kStep % alignof(std::max_align_t) == 0);

struct FreeRecord {
    FreeRecord* next;
};

class RecordStore {
public:
    void* Allocate(size_t bytes) {
        const size_t c = ClassOf(bytes);
        if (FreeRecord* record = free_[c]) {
            free_[c] = record->next;
            return record;
        }
        const size_t size = (c + 1) * kStep;
        if (static_cast<size_t>(end_ - next_) < size) NewRegion();
        void* record = next_;
        next_ += size;
        return record;
    }
    void Release(void* record, size_t bytes) {
        const size_t c = ClassOf(bytes);
        auto* freed = static_cast<FreeRecord*>(record);
        freed->next = free_[c];
        free_[c] = freed;
    }

private:
    static size_t ClassOf(size_t bytes) {
        assert(bytes > 0 && bytes <= kLargestArtRecord);
        return (bytes - 1) / kStep;
    }
    // What is left of the current region is cut into records of the sizes
    // that fit, so that nothing of it is lost.
    void NewRegion() {
        while (end_ - next_ >= static_cast<ptrdiff_t>(kStep)) {
            const size_t size = std::min(static_cast<size_t>(end_ - next_) / kStep * kStep, kLargestArtRecord);
            Release(next_, size);
            next_ += size;
        }
        auto* region = static_cast<uint8_t*>(MapPages(kRegionBytes));
        if (!region) throw std::bad_alloc();
        next_ = region;
        end_ = region + kRegionBytes;
    }

    std::array<FreeRecord*, kClasses> free_{};
    uint8_t* next_ = nullptr;
    uint8_t* end_ = nullptr;
};

// Never destroyed: art may outlive every other static of the process.
RecordStore& Store() {
    static RecordStore* store = new RecordStore;
    return *store;
}

// Tables of many records (an index's buckets, a long path's anchors): from a
// huge page on, pages of their own.
void* Large(size_t bytes) {
    if (bytes < kHugePageBytes) return ::operator new(bytes);
    void* pages = MapPages(bytes);
    if (!pages) throw std::bad_alloc();
    return pages;
}

void ReleaseLarge(void* record, size_t bytes) {
    if (bytes < kHugePageBytes)
        ::operator delete(record);
    else
        UnmapPages(record, bytes);
}

}  // namespace

void* AllocateArtRecord(size_t bytes) {
    if (kMemoryWatched || bytes == 0) return ::operator new(bytes);
    if (bytes > kLargestArtRecord) return Large(bytes);
    return Store().Allocate(bytes);
}

void ReleaseArtRecord(void* record, size_t bytes) noexcept {
    if (!record) return;
    if (kMemoryWatched || bytes == 0) return ::operator delete(record);
    if (bytes > kLargestArtRecord) return ReleaseLarge(record, bytes);
    Store().Release(record, bytes);
}

}  // namespace host
