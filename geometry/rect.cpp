/*
 * Implements the rectangle helpers declared in rect.h. Union and AddPoint build their result in a
 * local before assigning it, so out may be one of the inputs. Pixel sides pass through
 * SaturateToInt32, and segment rejection ANDs the outcodes of both ends.
 */
#include "geometry/rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A whole double held inside the int32 range; not-a-number gives 0.
int32_t SaturateToInt32(double v) {
    // Checked first because std::clamp compares false against NaN and would pass it on to the
    // cast.
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// Cohen-Sutherland style code of one end: 1 left, 2 right, 4 below the bottom row,
// 8 above the top row.
int OutCode(const Vec2& p, const IntRect& r) {
    int code = 0;
    if (p.x < r.left) code |= 1;
    if (p.x > r.right) code |= 2;
    if (p.y > r.bottom) code |= 4;
    if (p.y < r.top) code |= 8;
    return code;
}

}  // namespace

void Rect::SetEmpty(Rect& r) {
    r.left = 1e20;
    r.bottom = 1e20;
    r.right = -1e20;
    r.top = -1e20;
}

// Touching sides, such as left == right, still count as non-empty; SetEmpty's values make both
// tests true.
bool Rect::IsEmpty(const Rect& r) { return r.bottom > r.top || r.left > r.right; }

void Rect::Inflate(Rect& r, double m) {
    r.left -= m;
    r.top += m;
    r.right += m;
    r.bottom -= m;
}

void Rect::Union(const Rect& a, const Rect& b, Rect& out) {
    const Rect u{std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    out = u;
}

void Rect::AddPoint(const Rect& r, const Vec2& p, Rect& out) {
    const Rect u{std::min(r.left, p.x), std::max(r.top, p.y), std::max(r.right, p.x),
                 std::min(r.bottom, p.y)};
    out = u;
}

bool Rect::Overlaps(const Rect& a, const Rect& b) {
    // Example: a spanning x 0..2 and b spanning 2..4 share only x = 2, so b.left >= a.right
    // answers false.
    if (b.left >= a.right || a.left >= b.right) return false;
    if (a.bottom >= b.top || b.bottom >= a.top) return false;
    return true;
}

void Rect::ToPixelRect(const Rect& r, const Matrix& m, IntRect& out) {
    out.left = SaturateToInt32(std::floor(r.left * m.a + m.tx));
    out.right = SaturateToInt32(std::ceil(r.right * m.a + m.tx));
    out.top = SaturateToInt32(std::floor(r.top * m.d + m.ty));
    out.bottom = SaturateToInt32(std::ceil(r.bottom * m.d + m.ty));
}

bool IntRect::SegmentMayCross(const Vec2& p, const Vec2& q, const IntRect& r) {
    // A shared bit means both ends lie beyond the same side: p left (1) and q left and above (9)
    // give 1, so false.
    return (OutCode(p, r) & OutCode(q, r)) == 0;
}
