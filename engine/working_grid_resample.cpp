// Bilinear resampling of an 8-bit image onto a grid of pixels.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/working_grid.h"

namespace {

// The destination indexes 0..count - 1 whose samples index * step + offset fall
// on the source: within half a pixel of its pixel centres 0..sourceCount - 1,
// so out to its outer edges. False when none do, or when the step cannot
// address the source.
bool SampledRange(double step, double offset, int32_t sourceCount, int32_t count, int32_t& first, int32_t& last) {
    if (!std::isfinite(step) || step == 0 || !std::isfinite(offset) || sourceCount < 1 || count < 1) return false;
    const double low = -0.5, high = sourceCount - 0.5;
    double lo, hi;
    if (step > 0) {
        lo = std::ceil((low - offset) / step);
        hi = std::floor((high - offset) / step);
    } else {
        lo = std::ceil((high - offset) / step);
        hi = std::floor((low - offset) / step);
    }
    lo = std::max(lo, 0.0);
    hi = std::min(hi, count - 1.0);
    if (!(lo <= hi)) return false;
    first = static_cast<int32_t>(lo);
    last = static_cast<int32_t>(hi);
    return true;
}

// A sample position split into its pixel, the next pixel and the next one's
// weight. Between the outer pixel centres and the source's edges the edge pixel
// is read alone, as it is where rounding puts a sample a hair beyond it.
struct Tap {
    int32_t first;
    int32_t second;
    double weight;
};

Tap TapAt(double position, int32_t count) {
    if (!(position > 0)) return Tap{0, 0, 0.0};
    if (position >= count - 1) return Tap{count - 1, count - 1, 0.0};
    const double whole = std::floor(position);
    const int32_t first = static_cast<int32_t>(whole);
    const double weight = position - whole;
    if (weight == 0) return Tap{first, first, weight};
    return Tap{first, first + 1, weight};
}

}  // namespace

void ResampleBilinear(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, uint8_t* destination,
                      int32_t destinationStride, int32_t destinationWidth, int32_t destinationHeight,
                      const Matrix& transform) {
    ResampleBilinearRows(source, sourceWidth, sourceHeight, destination, destinationStride, destinationWidth,
                         destinationHeight, transform, 0, destinationHeight);
}

void ResampleBilinearRows(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, uint8_t* destination,
                          int32_t destinationStride, int32_t destinationWidth, int32_t destinationHeight,
                          const Matrix& transform, int32_t firstRow, int32_t endRow) {
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, destinationHeight);
    if (destinationWidth <= 0 || firstRow >= endRow) return;
    for (int32_t i = firstRow; i < endRow; ++i)
        std::memset(destination + int64_t{i} * destinationStride, 255, static_cast<size_t>(destinationWidth));

    const double sx = transform.a, sy = transform.d, ox = transform.tx, oy = transform.ty;
    int32_t jmin = 0, jmax = -1, imin = 0, imax = -1;
    if (!SampledRange(sx, ox, sourceWidth, destinationWidth, jmin, jmax)) return;
    if (!SampledRange(sy, oy, sourceHeight, destinationHeight, imin, imax)) return;

    for (int32_t i = std::max(imin, firstRow); i <= std::min(imax, endRow - 1); ++i) {
        const Tap row = TapAt(i * sy + oy, sourceHeight);
        const uint8_t* upper = source + int64_t{row.first} * sourceWidth;
        const uint8_t* lower = source + int64_t{row.second} * sourceWidth;
        const double fy = row.weight;
        uint8_t* out = destination + int64_t{i} * destinationStride;
        for (int32_t j = jmin; j <= jmax; ++j) {
            const Tap col = TapAt(j * sx + ox, sourceWidth);
            const double fx = col.weight;
            double value = (1 - fy) * (upper[col.second] * fx + upper[col.first] * (1 - fx));
            if (fy != 0) value += fy * (lower[col.second] * fx + lower[col.first] * (1 - fx));
            out[j] = static_cast<uint8_t>(static_cast<int32_t>(std::round(value)));
        }
    }
}
