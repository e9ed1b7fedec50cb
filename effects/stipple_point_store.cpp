/*
 * Appends dots into fixed chunks that are allocated only when first reached, so records never
 * move: an index's upper bits pick the chunk and its lower 16 bits pick the slot. The destructor
 * frees each chunk and then the table.
 */
#include "effects/stipple_point_store.h"

#include <algorithm>
#include <cstdint>

StipplePointStore::StipplePointStore() : m_chunks(new StipplePoint*[kChunkCount]()) {}

StipplePointStore::~StipplePointStore() {
    for (int32_t i = 0; i < kChunkCount; ++i) delete[] m_chunks[i];
    delete[] m_chunks;
}

bool StipplePointStore::Add(float x, float y, float radius) {
    const int32_t n = m_count;
    // The signed count reaches its end before the chunk table does.
    if (n == INT32_MAX || (n >> kChunkBits) >= kChunkCount) return false;
    StipplePoint*& chunk = m_chunks[n >> kChunkBits];
    // The `()` zero-fills the new chunk, so the sums of a freshly added dot start at zero.
    if (!chunk) chunk = new StipplePoint[kChunkSize]();
    StipplePoint& p = chunk[n & (kChunkSize - 1)];
    p.x = x;
    p.y = y;
    p.radius = radius;
    m_count = n + 1;
    return true;
}

// The new count can only shrink: with 10 dots, SetCount(-3) gives 0 and SetCount(20) keeps 10.
void StipplePointStore::SetCount(int32_t n) { m_count = std::clamp(n, 0, m_count); }
