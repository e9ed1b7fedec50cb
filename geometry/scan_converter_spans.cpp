// The two span writers: a byte value into a byte grid, and a float value with a
// 16-bit tag into two parallel grids.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "geometry/scan_converter.h"

void WriteByteSpan(void* record, int32_t row, int32_t start, int32_t end) {
    const ByteSpanTarget& target = *static_cast<const ByteSpanTarget*>(record);
    assert(target.pixels);
    if (start > end) return;
    uint8_t* line = target.pixels + static_cast<ptrdiff_t>(row) * target.stride;
    std::memset(line + start, target.value, static_cast<size_t>(end - start) + 1);
}

void WriteValueTagSpan(void* record, int32_t row, int32_t start, int32_t end) {
    const ValueTagSpanTarget& target = *static_cast<const ValueTagSpanTarget*>(record);
    assert(target.values && target.tags);
    if (start > end) return;
    const ptrdiff_t offset = static_cast<ptrdiff_t>(row) * target.stride;
    std::fill(target.values + offset + start, target.values + offset + end + 1, target.value);
    std::fill(target.tags + offset + start, target.tags + offset + end + 1, target.tag);
}
