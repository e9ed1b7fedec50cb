// Loading Bezier lists and pixel rings, and the fills that take them.
#include "geometry/scan_converter.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <new>

#include "sdk/result_codes.h"

namespace {

// The matrix of the fills whose points are already in pixels; because it is finite, Reset never
// fails with it.
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

bool IsFinite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The largest singular value of the matrix's linear part: the most a unit length
// can stretch. Independent of rotations and flips, unlike the a coefficient.
double LargestStretch(const Matrix& m) {
    // For a = 2, d = 1, b = c = 0 this gives (3 + 1) / 2 = 2; a quarter turn, a = d = 0, b = 1, c
    // = -1, gives (2 + 0) / 2 = 1.
    const double sum = std::hypot(m.a + m.d, m.b - m.c);
    const double difference = std::hypot(m.a - m.d, m.b + m.c);
    return 0.5 * (sum + difference);
}

// Whether the ring ends are usable: none decreases or passes the point count.
bool RingEndsValid(const IntArray& ends, int32_t pointCount) {
    int32_t start = 0;
    for (int32_t k = 0; k < ends.count; ++k) {
        // Equal ends are allowed and make an empty ring: {3, 3, 7} over 7 points passes, {3, 2}
        // fails, and an empty ends list passes.
        if (ends[k] < start || ends[k] > pointCount) return false;
        start = ends[k];
    }
    return true;
}

}  // namespace

HostErr ScanConverter::Reset(const Matrix& matrix, IntRect clip) {
    m_points.count = 0;
    m_chains.count = 0;
    m_crossings.count = 0;
    // Without a usable matrix nothing is scanned, whatever the rule.
    m_clip = IntRect{};
    if (!IsFinite(matrix)) return kHostErrBadParam;
    m_clip = clip;
    m_matrix = matrix;
    m_scale = LargestStretch(matrix);
    return kHostOK;
}

// Closes the ring that starts at `first` when it does not end where it starts,
// and cuts it into chains.
void ScanConverter::EndRing(int32_t first) {
    assert(first >= 0 && first <= m_points.count);
    if (m_points.count > first) {
        const Vec2 start = m_points[first];
        const Vec2& end = m_points[m_points.count - 1];
        // The comparison is exact, so the closing edge is appended only when the ends differ, and
        // an already closed ring gains no zero-length edge.
        if (start.x != end.x || start.y != end.y) m_points.Append(start);
    }
    BuildChains(first, m_points.count);
}

HostErr ScanConverter::LoadBeziers(const BezierArray& list, const Matrix& matrix, IntRect clip, bool narrow) {
    HostErr err = Reset(matrix, clip);
    if (err != kHostOK) return err;
    // The list's first start point is added as given; AddBezier appends only points after each
    // segment's p0, so each segment continues from the last.
    if (list.count > 0) err = AddPoint(list[0].p0, false);
    for (int32_t i = 0; err == kHostOK && i < list.count; ++i) err = AddBezier(list[i]);
    if (err != kHostOK) {
        // Dropping the points leaves nothing to scan; no chains exist yet because EndRing has not
        // run.
        m_points.count = 0;
        return err;
    }
    EndRing(0);
    // Rows beyond the chains cannot be filled, except under kFillOutside, which fills every row
    // and so is not narrowed.
    if (narrow) ClipRowsToChains();
    return kHostOK;
}

// Makes room for `more` points beyond the count at once.
void ScanConverter::ReservePoints(int64_t more) {
    assert(more >= 0);
    const int64_t needed = m_points.count + more;
    // The sum is taken in 64 bits so it cannot overflow; a count past the int32 range cannot be
    // indexed, so it fails as an allocation.
    if (needed > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    if (needed > m_points.capacity) m_points.Grow(static_cast<int32_t>(needed));
}

// Appends count points from first, stepping by step (+1 or -1), unchanged.
HostErr ScanConverter::AddPixelPoints(const Vec2* first, int32_t count, int32_t step) {
    assert(count >= 0 && (step == 1 || step == -1));
    ReservePoints(count);
    for (int32_t k = 0; k < count; ++k) {
        // Widened before multiplying, so that step -1 walks backwards from first.
        const Vec2& p = first[static_cast<ptrdiff_t>(k) * step];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kHostErrBadParam;
        m_points.Append(p);
    }
    return kHostOK;
}

HostErr ScanConverter::FillBeziers(const BezierArray& list, const Matrix& matrix, uint8_t* pixels, int32_t stride,
                                   IntRect clip, int32_t rule, uint8_t value) {
    if (!pixels) return kHostErrBadParam;
    const HostErr err = LoadBeziers(list, matrix, clip, rule != kFillOutside);
    if (err != kHostOK) return err;
    ByteSpanTarget target{pixels, stride, value};
    Scan(&target, rule, &WriteByteSpan);
    return kHostOK;
}

HostErr ScanConverter::FillBand(const Vec2Array& a, const Vec2Array& b, uint8_t* pixels, int32_t stride, IntRect clip,
                                int32_t rule, uint8_t value) {
    if (!pixels) return kHostErrBadParam;
    Reset(kIdentity, clip);
    // One more point for the closing point EndRing may append.
    ReservePoints(int64_t{a.count} + b.count + 1);
    HostErr err = AddPixelPoints(a.items, a.count, 1);
    // b is walked from its last point back, so a = {A0, A1} and b = {B0, B1} make the ring A0 A1
    // B1 B0, closed to A0; an empty b is skipped rather than indexing items - 1.
    if (err == kHostOK && b.count > 0) err = AddPixelPoints(b.items + (b.count - 1), b.count, -1);
    if (err != kHostOK) {
        m_points.count = 0;
        return err;
    }
    EndRing(0);
    if (rule != kFillOutside) ClipRowsToChains();
    ByteSpanTarget target{pixels, stride, value};
    Scan(&target, rule, &WriteByteSpan);
    return kHostOK;
}

HostErr ScanConverter::FillPolygons(const Vec2Array& points, const IntArray* ringEnds, uint8_t* pixels, int32_t stride,
                                    IntRect clip, int32_t rule, uint8_t value) {
    if (!pixels) return kHostErrBadParam;
    ByteSpanTarget target{pixels, stride, value};
    return FillPolygonSpans(points, ringEnds, clip, rule, &WriteByteSpan, &target);
}

HostErr ScanConverter::FillPolygonSpans(const Vec2Array& points, const IntArray* ringEnds, IntRect clip, int32_t rule,
                                        SpanWriter writer, void* record) {
    if (!writer) return kHostErrBadParam;
    Reset(kIdentity, clip);
    if (ringEnds && !RingEndsValid(*ringEnds, points.count)) return kHostErrBadParam;
    const int32_t rings = ringEnds ? ringEnds->count : 1;
    int32_t start = 0;
    for (int32_t k = 0; k < rings; ++k) {
        const int32_t end = ringEnds ? (*ringEnds)[k] : points.count;
        // Taken from the point list, not from start, because EndRing may append a closing point:
        // an open first ring [0, 3) becomes four points, so the second ring starts at 4.
        const int32_t ringStart = m_points.count;
        const HostErr err = AddPixelPoints(points.items + start, end - start, 1);
        if (err != kHostOK) {
            m_points.count = 0;
            // Earlier rings have already built chains; both arrays are cleared so that nothing
            // loaded remains.
            m_chains.count = 0;
            return err;
        }
        EndRing(ringStart);
        start = end;
    }
    if (rule != kFillOutside) ClipRowsToChains();
    Scan(record, rule, writer);
    return kHostOK;
}
