// The two span writers: a byte value into a byte grid, and a float value with a
// 16-bit tag into two parallel grids.
#include <cassert>
#include <cstddef>

#include "geometry/scan_converter.h"

void WriteByteSpan(void* record, int32_t row, int32_t start, int32_t end) {
    const ByteSpanTarget& target = *static_cast<const ByteSpanTarget*>(record);
    assert(target.pixels);
    if (start > end) return;
    uint8_t* line = target.pixels + static_cast<ptrdiff_t>(row) * target.stride;
    for (ptrdiff_t c = start; c <= end; ++c) line[c] = target.value;
}

void WriteValueTagSpan(void* record, int32_t row, int32_t start, int32_t end) {
    const ValueTagSpanTarget& target = *static_cast<const ValueTagSpanTarget*>(record);
    assert(target.values && target.tags);
    if (start > end) return;
    const ptrdiff_t offset = static_cast<ptrdiff_t>(row) * target.stride;
    float* values = target.values + offset;
    uint16_t* tags = target.tags + offset;
    for (ptrdiff_t c = start; c <= end; ++c) {
        values[c] = target.value;
        tags[c] = target.tag;
    }
}
