// Flattening Beziers into the point list by halving, without recursion.
#include <cassert>
#include <cmath>
#include <limits>

#include "geometry/scan_converter.h"
#include "sdk/result_codes.h"

namespace {

// Halving a piece more often than this no longer gives a useful point; it only
// happens for coordinates so large that their halves stop shrinking.
constexpr int32_t kMaxSplitDepth = 40;

bool IsFinite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool IsFinite(const Bezier& b) { return IsFinite(b.p0) && IsFinite(b.p1) && IsFinite(b.p2) && IsFinite(b.p3); }

}  // namespace

// Appends p through the matrix; when unique, not when it equals the last point.
HostErr ScanConverter::AddPoint(const Vec2& p, bool unique) {
    Vec2 q = p;
    Vec2::Transform(q, m_matrix);
    if (!IsFinite(q)) return kHostErrBadParam;
    if (unique && m_points.count > 0) {
        const Vec2& last = m_points[m_points.count - 1];
        if (last.x == q.x && last.y == q.y) return kHostOK;
    }
    m_points.Append(q);
    return kHostOK;
}

// Whether the piece's control points lie, in pixels, wholly beyond one side of
// the clip where no crossing can change a pixel: left of the first column (only
// the winding the piece adds there counts, and its chord adds the same), right
// of the last column, above the first row or below the last. Such a piece is
// taken as its chord.
bool ScanConverter::OutsideClip(const Bezier& b) const {
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (Vec2 p : {b.p0, b.p1, b.p2, b.p3}) {
        Vec2::Transform(p, m_matrix);
        left = std::fmin(left, p.x);
        right = std::fmax(right, p.x);
        top = std::fmin(top, p.y);
        bottom = std::fmax(bottom, p.y);
    }
    return right < m_clip.left || left >= m_clip.right || bottom < m_clip.top ||
           top > static_cast<double>(m_clip.bottom) - 1.0;
}

HostErr ScanConverter::AddBezier(const Bezier& b) {
    if (!IsFinite(b)) return kHostErrBadParam;
    if (Bezier::IsStraight(b)) return AddPoint(b.p3, true);

    // One pixel in input units; a matrix that shrinks everything to a point
    // needs no flattening by length.
    const double tolerance = m_scale > 0.0 ? 1.0 / m_scale : std::numeric_limits<double>::infinity();
    m_splitStack.count = 0;
    m_splitDepths.count = 0;
    m_splitStack.Push(b);
    m_splitDepths.Push(0);
    while (m_splitStack.count > 0) {
        const Bezier piece = m_splitStack.Pop();
        const int32_t depth = m_splitDepths.Pop();
        if (depth < kMaxSplitDepth && Bezier::NeedsSplit(piece, tolerance, false) && !OutsideClip(piece)) {
            Bezier first;
            Bezier second;
            Bezier::Split(piece, 0.5, first, second);
            m_splitStack.Push(second);
            m_splitDepths.Push(depth + 1);
            m_splitStack.Push(first);
            m_splitDepths.Push(depth + 1);
            continue;
        }
        const HostErr err = AddPoint(piece.p3, true);
        if (err != kHostOK) return err;
    }
    return kHostOK;
}
