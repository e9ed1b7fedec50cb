// One weighted Lloyd step over the stipple dots, in parallel where the dots
// come out the same whatever the thread count:
//   - the owner map is claimed in bands of rows: each pixel meets the dots
//     whose reach covers it in store order, as it would in one pass, so it
//     ends with the first of the nearest;
//   - the window is then summed in bands of rows, each dot by the band its
//     reach begins in, over every row it reaches: a dot meets its pixels
//     row by row as in one pass over the window (single-precision sums
//     depend on their order), and no two threads write one dot.
#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "engine/work_threads.h"

namespace {

// Rows of the owner map claimed together: a few per thread, so that a band of
// dense dots does not hold up the others.
constexpr int32_t kClaimBandRows = 64;
// Bands of rows a thread sums in, for the same reason.
constexpr int32_t kSumBandsPerThread = 4;

// The pixels a dot reaches: its radius and two pixels more, inside the window
// (last column and row included).
struct Reach {
    int64_t x0, y0, x1, y1;
};

Reach ReachOf(const StipplePoint& p, int32_t width, int32_t height) {
    const float reach = p.radius + 2;
    return Reach{std::max<int64_t>(0, static_cast<int64_t>(std::floor(p.x - reach))),
                 std::max<int64_t>(0, static_cast<int64_t>(std::floor(p.y - reach))),
                 std::min<int64_t>(width - 1, static_cast<int64_t>(std::ceil(p.x + reach))),
                 std::min<int64_t>(height - 1, static_cast<int64_t>(std::ceil(p.y + reach)))};
}

// Each dot in store order claims the pixels of rows first .. last (end
// excluded) that it reaches and that no nearer dot has claimed. `nearest`
// holds, for the band's pixels, the squared distance to their owner as the
// owner's claim computed it, so that a pixel compares the same numbers as
// when it looked its owner up.
void ClaimRows(const StipplePointStore& store, int32_t* owners, float* nearest, int32_t width, int32_t height,
               int64_t first, int64_t last) {
    std::fill(owners + first * width, owners + last * width, -1);
    std::fill(nearest, nearest + (last - first) * width, std::numeric_limits<float>::infinity());
    const int32_t count = store.Count();
    for (int32_t i = 0; i < count; ++i) {
        const StipplePoint& p = store.At(i);
        // Most dots lie in other bands: a cheaper test than the reach's own.
        const float reach = p.radius + 2;
        if (p.y + reach < static_cast<float>(first - 1) || p.y - reach > static_cast<float>(last)) continue;
        const Reach r = ReachOf(p, width, height);
        const int64_t y0 = std::max(r.y0, first), y1 = std::min(r.y1, last - 1);
        const int32_t x0 = static_cast<int32_t>(r.x0), x1 = static_cast<int32_t>(r.x1);
        const float px = p.x;
        for (int64_t row = y0; row <= y1; ++row) {
            int32_t* owner = owners + row * width;
            float* near = nearest + (row - first) * width;
            const float dy = static_cast<float>(row) - p.y;
            const float dy2 = dy * dy;
#pragma omp simd
            for (int32_t col = x0; col <= x1; ++col) {
                const float dx = static_cast<float>(col) - px;
                const float d = dx * dx + dy2;
                const bool take = owner[col] < 0 || d < near[col];
                owner[col] = take ? i : owner[col];
                near[col] = take ? d : near[col];
            }
        }
    }
}

// The rows and dots one thread sums: the dots whose reach begins in rows
// first .. last (end excluded), over the rows they reach.
struct SumBand {
    int64_t first, last, end;
};

// Calls visit(dot, column, row, byte) for each owned pixel with a non-zero
// byte of the dots of the band, row by row: each dot meets its pixels in the
// order of one pass over the window.
template <class Visit>
void ForEachOwnedPixel(StipplePointStore& store, const std::vector<int32_t>& firstRows, const int32_t* owners,
                       const uint8_t* data, int32_t width, const SumBand& band, Visit visit) {
    for (int64_t row = band.first; row < band.end; ++row) {
        const int32_t* owner = owners + row * width;
        const uint8_t* bytes = data + row * width;
        for (int32_t col = 0; col < width; ++col) {
            const int32_t o = owner[col];
            if (o < 0 || bytes[col] == 0) continue;
            const int32_t firstRow = firstRows[static_cast<size_t>(o)];
            if (firstRow < band.first || firstRow >= band.last) continue;
            visit(store.At(o), static_cast<float>(col), static_cast<float>(row), static_cast<float>(bytes[col]));
        }
    }
}

}  // namespace

void RelaxStipples(StipplePointStore& store, const uint8_t* data, int32_t* owners, int32_t width, int32_t height) {
    assert(width > 0 && height > 0);
    const int64_t pixels = int64_t{width} * height;
    const int32_t claimBands = (height + kClaimBandRows - 1) / kClaimBandRows;
    const int32_t count = store.Count();
    const int32_t threads = ChooseWorkThreads(pixels, claimBands);
    // A few bands a thread to sum in; one thread sums in one pass.
    const int32_t sumBands = threads == 1 ? 1 : std::min(height, threads * kSumBandsPerThread);
    const int64_t sumRows = (height + sumBands - 1) / sumBands;
    std::vector<int32_t> firstRows(static_cast<size_t>(count));
    int64_t tallest = 0;
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
#pragma omp for schedule(static) reduction(max : tallest)
        for (int32_t i = 0; i < count; ++i) {
            StipplePoint& p = store.At(i);
            const Reach r = ReachOf(p, width, height);
            firstRows[static_cast<size_t>(i)] = static_cast<int32_t>(r.y0);
            tallest = std::max(tallest, r.y1 - r.y0 + 1);
            p.weight = p.weightedX = p.weightedY = 0;
        }
        std::vector<float> nearest(static_cast<size_t>(std::min(kClaimBandRows, height)) * width);
#pragma omp for schedule(dynamic, 1)
        for (int32_t band = 0; band < claimBands; ++band) {
            const int64_t first = int64_t{band} * kClaimBandRows;
            ClaimRows(store, owners, nearest.data(), width, height, first,
                      std::min<int64_t>(first + kClaimBandRows, height));
        }
#pragma omp for schedule(dynamic, 1)
        for (int32_t band = 0; band < sumBands; ++band) {
            const int64_t first = band * sumRows, last = std::min<int64_t>(first + sumRows, height);
            const SumBand rows{first, last, std::min<int64_t>(last - 1 + tallest, height)};
            ForEachOwnedPixel(store, firstRows, owners, data, width, rows,
                              [](StipplePoint& p, float col, float row, float v) {
                                  p.weight += v;
                                  p.weightedX += col * v;
                                  p.weightedY += row * v;
                              });
        }
        // A dot without weight keeps its place; its radius is held as a
        // square so that the square root below gives it back.
#pragma omp for schedule(static)
        for (int32_t i = 0; i < count; ++i) {
            StipplePoint& p = store.At(i);
            if (p.weight != 0) {
                p.x = p.weightedX / p.weight;
                p.y = p.weightedY / p.weight;
                p.radius = 1;
            } else {
                p.radius = p.radius * p.radius;
            }
        }
#pragma omp for schedule(dynamic, 1)
        for (int32_t band = 0; band < sumBands; ++band) {
            const int64_t first = band * sumRows, last = std::min<int64_t>(first + sumRows, height);
            const SumBand rows{first, last, std::min<int64_t>(last - 1 + tallest, height)};
            ForEachOwnedPixel(store, firstRows, owners, data, width, rows,
                              [](StipplePoint& p, float col, float row, float) {
                                  const float dx = col - p.x, dy = row - p.y;
                                  p.radius = std::max(p.radius, dx * dx + dy * dy);
                              });
        }
#pragma omp for schedule(static)
        for (int32_t i = 0; i < count; ++i) store.At(i).radius = std::sqrt(store.At(i).radius);
    }
}

uint64_t RelaxScratchBytes(int32_t width, int32_t height) {
    const uint64_t band = static_cast<uint64_t>(std::min(kClaimBandRows, height)) * static_cast<uint64_t>(width);
    return band * sizeof(float) * static_cast<uint64_t>(std::max(omp_get_max_threads(), 1));
}
