// The placed stipple dots, kept in chunks of 65,536 records that are allocated
// on first use and never moved, so that a record stays where it is while dots
// are added.
#pragma once

#include <cstdint>

// One dot in window pixels (x to the right, y down), its radius and the sums of
// one relaxation step.
struct StipplePoint {
    float x;
    float y;
    float weight;
    float weightedX;
    float weightedY;
    float radius;
};
static_assert(sizeof(StipplePoint) == 24);

class StipplePointStore {
public:
    static constexpr int32_t kChunkBits = 16;
    static constexpr int32_t kChunkSize = 1 << kChunkBits;
    static constexpr int32_t kChunkCount = 65536;

    // The chunk table, zeroed; a failed allocation throws std::bad_alloc.
    StipplePointStore();
    ~StipplePointStore();
    StipplePointStore(const StipplePointStore&) = delete;
    StipplePointStore& operator=(const StipplePointStore&) = delete;

    // Appends a dot with the position and radius (its sums are left as the
    // slot holds them); false when the store is full. A chunk that cannot be
    // allocated throws std::bad_alloc.
    bool Add(float x, float y, float radius);
    StipplePoint& At(int32_t index) {
        return m_chunks[index >> kChunkBits][index & (kChunkSize - 1)];
    }
    const StipplePoint& At(int32_t index) const {
        return m_chunks[index >> kChunkBits][index & (kChunkSize - 1)];
    }
    // Forgets dots past n, keeping their chunks for later dots; n is held
    // within 0 .. Count(), so no count ever names a slot that was not written.
    void SetCount(int32_t n);
    int32_t Count() const { return m_count; }

private:
    StipplePoint** m_chunks;
    int32_t m_count = 0;
};
