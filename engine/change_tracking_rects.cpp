// The rectangles of a render: the dirty rectangle from the checksums, the
// rectangles grown from it, and its shrinking to the pixels that changed.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/halftone_engine.h"
#include "engine/preview_check_mode.h"

namespace {

// Rectangles grown by a few R stay well within 32 bits.
constexpr double kMaxIntervalReach = 1 << 24;

// Clamping in 64 bits before narrowing keeps the cast within int32_t.
int32_t Clamp32(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi)); }

}  // namespace

// R is the interval rounded up to whole pixels, at least 1 and at most 2^24. Example: 2.3 gives 3,
// while 0.4, 0 and NaN give 1.
int32_t IntervalReach(double intervalPx) {
    const double r = std::ceil(intervalPx);
    if (!(r >= 1)) return 1;
    return static_cast<int32_t>(std::min(r, kMaxIntervalReach));
}

// Finds the first differing left entry, the last differing right entry, and the same for rows.
// Left and top are inclusive, right and bottom exclusive. Example: a width of 100 with right entry
// 40 as the last to differ gives 41, then 42.
bool FindDirtyRect(const EdgeChecksums& previous, const EdgeChecksums& current, int32_t width, int32_t height,
                   IntRect& out) {
    int32_t left = 0;
    while (left < width && previous.left[left] == current.left[left]) ++left;
    // An unchanged left array counts as no change at all.
    if (left == width) return false;
    int32_t right = width;
    while (right > 0 && previous.right[right - 1] == current.right[right - 1]) --right;
    int32_t top = 0;
    while (top < height && previous.top[top] == current.top[top]) ++top;
    int32_t bottom = height;
    while (bottom > 0 && previous.bottom[bottom - 1] == current.bottom[bottom - 1]) --bottom;
    if (right <= left || bottom <= top) return false;
    // One more row or column is added only while that edge lies more than one pixel inside the
    // grid.
    if (bottom < height - 1) ++bottom;
    if (right < width - 1) ++right;
    out = IntRect{left, top, right, bottom};
    return true;
}

// Each edge moves outward by `by` in 64 bits, and only the outward side is bounded. Example: left
// 5 with by 6 and bounds.left 0 gives 0.
IntRect GrowClamped(const IntRect& r, int64_t by, const IntRect& bounds) {
    return IntRect{Clamp32(int64_t{r.left} - by, bounds.left, INT32_MAX),
                   Clamp32(int64_t{r.top} - by, bounds.top, INT32_MAX),
                   Clamp32(int64_t{r.right} + by, INT32_MIN, bounds.right),
                   Clamp32(int64_t{r.bottom} + by, INT32_MIN, bounds.bottom)};
}

// Only paths noted by the last ChecksumDocument grow.
IntRect HalftoneEngine::ReachedBy(HostArt path, const IntRect& rect) const {
    if (m_reachBeyondRects.empty()) return rect;
    const auto at = m_reachBeyondRects.find(path);
    if (at == m_reachBeyondRects.end()) return rect;
    const IntRect unbounded{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    return GrowClamped(rect, at->second, unbounded);
}

// Example: {13, 3, 50, 21} becomes {8, 0, 56, 24}. Only right and bottom are capped, at stride and
// rows.
IntRect AlignToLanes(const IntRect& r, int32_t stride, int32_t rows) {
    const auto down = [](int32_t v) { return static_cast<int32_t>(std::floor(v / 8.0) * 8); };
    const auto up = [](int32_t v, int32_t cap) {
        return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(std::ceil(v / 8.0)) * 8, cap));
    };
    return IntRect{down(r.left), down(r.top), up(r.right, stride), up(r.bottom, rows)};
}

bool HalftoneEngine::FindDirtyRect(IntRect& out) const {
    if (m_width <= 0 || m_height <= 0) return false;
    return ::FindDirtyRect(EdgeChecksums{m_leftCRC0, m_rightCRC0, m_topCRC0, m_bottomCRC0},
                           EdgeChecksums{m_leftCRC1, m_rightCRC1, m_topCRC1, m_bottomCRC1}, m_width, m_height, out);
}

// Example: with R = 3, dirty rect {10, 10, 20, 20} and a 100 by 100 grid, output is {4, 4, 26,
// 26}, margin is {-2, -2, 32, 32} (it may pass the grid by R), and clip is {0, 0, 32, 32}.
void HalftoneEngine::SetRenderRects() {
    const int64_t r = IntervalReach(m_intervalPx);
    const IntRect grid{0, 0, m_width, m_height};
    m_outputRect = GrowClamped(m_dirtyRect, 2 * r, grid);
    m_marginRect = GrowClamped(m_dirtyRect, 4 * r,
                               IntRect{static_cast<int32_t>(-r), static_cast<int32_t>(-r),
                                       static_cast<int32_t>(m_width + r), static_cast<int32_t>(m_height + r)});
    m_clipRect = GrowClamped(m_dirtyRect, 4 * r, grid);
}

void HalftoneEngine::SetSolverRects() {
    const int64_t r = IntervalReach(m_intervalPx);
    const IntRect grid{0, 0, m_width, m_height};
    const IntRect& solved = SolvesWholeGrid() ? grid : m_dirtyRect;
    m_outputRect = GrowClamped(solved, 2 * r, grid);
    m_solverRect = AlignToLanes(GrowClamped(solved, 4 * r, grid), m_stride, m_rows);
}

// Shrinks rect to the rows, then to the columns within those rows, where m_value differs from
// m_stencile0, and answers 1. When no grid pixel in rect differs, it answers 0 and leaves rect as
// it was.
int32_t HalftoneEngine::ShrinkToChanges(IntRect& rect) const {
    // Only grid pixels are compared.
    const IntRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_width),
                    std::min(rect.bottom, m_height)};
    if (IntRect::IsEmpty(r)) return 0;
    assert(m_value && m_stencile0);
    const auto differs = [this](int32_t x, int32_t y) {
        const int64_t k = PixelIndex(x, y);
        // A NaN compares unequal, so it counts as a change.
        return !(m_value[k] == m_stencile0[k]);  // a NaN always differs
    };
    const auto rowDiffers = [&](int32_t y) {
        for (int32_t x = r.left; x < r.right; ++x)
            if (differs(x, y)) return true;
        return false;
    };
    int32_t top = r.top;
    while (top < r.bottom && !rowDiffers(top)) ++top;
    if (top == r.bottom) return 0;
    int32_t bottom = rect.bottom;
    for (int32_t y = r.bottom - 1; y > top; --y)
        if (rowDiffers(y)) {
            bottom = y + 1;
            break;
        }
    const auto columnDiffers = [&](int32_t x) {
        // bottom may still be rect.bottom, which can lie past the grid, so the rows also stop at
        // r.bottom.
        for (int32_t y = top; y < bottom && y < r.bottom; ++y)
            if (differs(x, y)) return true;
        return false;
    };
    int32_t left = r.left;
    while (left < r.right && !columnDiffers(left)) ++left;
    int32_t right = rect.right;
    for (int32_t x = r.right - 1; x > left; --x)
        if (columnDiffers(x)) {
            right = x + 1;
            break;
        }
    rect = IntRect{left, top, right, bottom};
    return 1;
}
