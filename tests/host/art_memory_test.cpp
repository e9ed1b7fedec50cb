// The art store's memory: records of every size stay apart while held, and a
// record let go serves the next one of its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "host/model/art_memory.h"
#include "host/system_pages.h"

namespace {

struct Held {
    uint8_t* memory;
    size_t bytes;
};

std::vector<size_t> Sizes() {
    std::vector<size_t> sizes;
    for (size_t bytes = 1; bytes <= host::kLargestArtRecord; bytes += 7) sizes.push_back(bytes);
    sizes.push_back(host::kLargestArtRecord + 1);  // the system allocator's
    sizes.push_back(host::kHugePageBytes + 3);     // pages of its own
    return sizes;
}

TEST(ArtMemory, RecordsOfEverySizeStayApartAndALetGoRecordServesTheNextOfItsSize) {
    std::vector<Held> held;
    for (int round = 0; round < 3; ++round)
        for (size_t bytes : Sizes()) {
            auto* memory = static_cast<uint8_t*>(host::AllocateArtRecord(bytes));
            std::memset(memory, static_cast<int>(held.size() & 0xFF), bytes);
            held.push_back(Held{memory, bytes});
        }
    std::set<uint8_t*> small;
    for (size_t i = 0; i < held.size(); ++i) {
        const Held& h = held[i];
        for (size_t k = 0; k < h.bytes; ++k) ASSERT_EQ(h.memory[k], i & 0xFF) << "record " << i << " of " << h.bytes;
        if (h.bytes <= host::kLargestArtRecord) small.insert(h.memory);
        host::ReleaseArtRecord(h.memory, h.bytes);
    }
    if (host::kMemoryWatched) return;  // every record is the sanitizer's own allocation
    for (size_t bytes : Sizes()) {
        if (bytes > host::kLargestArtRecord) continue;
        void* again = host::AllocateArtRecord(bytes);
        EXPECT_EQ(small.count(static_cast<uint8_t*>(again)), 1u) << bytes << " bytes";
        host::ReleaseArtRecord(again, bytes);
    }
}

}  // namespace
