/*
 * Grows the stroke sample array, presetting both half-widths and the image factor of each slot
 * past count to 1.0; appends grow from 4 by doubling.
 */
#include "engine/stroke_samples.h"

#include <cassert>
#include <limits>
#include <new>

void StrokeSampleArray::Grow(int32_t newCapacity) {
    assert(newCapacity >= count);
    DynArray<StrokeSample>::Grow(newCapacity);
    for (int32_t i = count; i < capacity; ++i) {
        items[i].rightHalfWidth = 1.0;
        items[i].leftHalfWidth = 1.0;
        items[i].imageFactor = 1.0;
    }
}

void StrokeSampleArray::GrowForAppend() {
    // Doubling beyond this would overflow int32_t, so the append fails as a failed allocation
    // would.
    if (capacity > std::numeric_limits<int32_t>::max() / 2) throw std::bad_alloc();
    Grow(capacity == 0 ? 4 : capacity * 2);
}
