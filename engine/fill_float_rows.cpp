/*
 * Writes one value into the first width elements of each row, rows count elements apart, filling
 * each with std::fill.
 */
#include "engine/fill_float_rows.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

void FillFloatRows(float* plane, float value, int32_t width, int32_t count, int32_t rows) {
    if (width <= 0 || rows <= 0) return;
    assert(plane && (rows == 1 || count >= width));
    for (int32_t row = 0; row < rows; ++row) {
        // The offset is widened before multiplying, so row * count does not overflow 32 bits on
        // large planes.
        float* start = plane + static_cast<ptrdiff_t>(row) * count;
        std::fill(start, start + width, value);
    }
}
