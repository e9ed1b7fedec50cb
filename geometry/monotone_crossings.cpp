// Crossings of monotone pieces: both pieces are quartered until each is smaller
// than 0.01 in x and in y, then their chords are intersected.
#include "geometry/monotone_bezier.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double kSmall = 0.01;
// Halving [0, 1] more often than this no longer separates parameters; pieces of
// very large curves that are still not small are then taken as they are.
constexpr int kMaxDepth = 64;

bool IsFinite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool RangesMeet(double a0, double a1, double b0, double b1) {
    return std::min(a0, a1) <= std::max(b0, b1) && std::min(b0, b1) <= std::max(a0, a1);
}

bool IsSmall(const Vec2& p0, const Vec2& p1) {
    return std::fabs(p0.x - p1.x) < kSmall && std::fabs(p0.y - p1.y) < kSmall;
}

// Appends the crossing of the chords A0-A1 and B0-B1 when it lies on both,
// ends included. Parallel chords, overlapping or not, give nothing.
void IntersectChords(const Vec2& a0p, const Vec2& a1p, double a0, double a1, const Vec2& b0p, const Vec2& b1p,
                     double b0, double b1, CrossingPair* pairs, int32_t& count) {
    const Vec2 dA{a1p.x - a0p.x, a1p.y - a0p.y};
    const Vec2 dB{b1p.x - b0p.x, b1p.y - b0p.y};
    const Vec2 e{b0p.x - a0p.x, b0p.y - a0p.y};
    const double det = dB.x * dA.y - dB.y * dA.x;
    if (det == 0.0) return;
    const double s = (e.y * dB.x - e.x * dB.y) / det;
    const double u = (e.y * dA.x - e.x * dA.y) / det;
    if (s < 0.0 || s > 1.0 || u < 0.0 || u > 1.0) return;
    pairs[count++] = {(1.0 - s) * a0 + s * a1, (1.0 - u) * b0 + u * b1};
}

void Search(const MonotoneBezier& a, double a0, double a1, const MonotoneBezier& b, double b0, double b1,
            int32_t greatest, CrossingPair* pairs, int32_t& count, int depth) {
    if (count >= greatest) return;
    Vec2 pa0, pa1, pb0, pb1;
    MonotoneBezier::PointAt(a, a0, pa0);
    MonotoneBezier::PointAt(a, a1, pa1);
    MonotoneBezier::PointAt(b, b0, pb0);
    MonotoneBezier::PointAt(b, b1, pb1);
    // Points that are not finite cross nothing.
    if (!IsFinite(pa0) || !IsFinite(pa1) || !IsFinite(pb0) || !IsFinite(pb1)) return;
    // Monotone pieces lie within the boxes of their end points; touching boxes go on.
    if (!RangesMeet(pa0.x, pa1.x, pb0.x, pb1.x) || !RangesMeet(pa0.y, pa1.y, pb0.y, pb1.y)) return;
    if ((IsSmall(pa0, pa1) && IsSmall(pb0, pb1)) || depth >= kMaxDepth) {
        IntersectChords(pa0, pa1, a0, a1, pb0, pb1, b0, b1, pairs, count);
        return;
    }
    const double am = (a0 + a1) * 0.5;
    const double bm = (b0 + b1) * 0.5;
    Search(a, a0, am, b, b0, bm, greatest, pairs, count, depth + 1);
    Search(a, a0, am, b, bm, b1, greatest, pairs, count, depth + 1);
    Search(a, am, a1, b, b0, bm, greatest, pairs, count, depth + 1);
    Search(a, am, a1, b, bm, b1, greatest, pairs, count, depth + 1);
}

}  // namespace

void MonotoneBezier::IntersectPieces(const MonotoneBezier& a, double a0, double a1, const MonotoneBezier& b,
                                     double b0, double b1, int32_t greatest, CrossingPair* pairs, int32_t& count) {
    assert(pairs || greatest <= 0);
    Search(a, a0, a1, b, b0, b1, greatest, pairs, count, 0);
}

void MonotoneBezier::Intersect(const MonotoneBezier& a, const MonotoneBezier& b, int32_t greatest,
                               CrossingPair* pairs, int32_t& count) {
    count = 0;
    for (int32_t i = 0; i + 1 < a.splitCount; ++i) {
        for (int32_t j = 0; j + 1 < b.splitCount; ++j) {
            if (count >= greatest) return;
            IntersectPieces(a, a.splits[i], a.splits[i + 1], b, b.splits[j], b.splits[j + 1], greatest, pairs,
                            count);
        }
    }
}

void Bezier::IntersectPiece(const Bezier& bez, const MonotoneBezier& piece, double t0, double t1,
                            CrossingPair* pairs, int32_t& count) {
    if (t0 < 0.0 || t1 > 1.0 || !(t0 < t1)) return;
    MonotoneBezier m;
    MonotoneSplit(bez, m);
    count = 0;
    for (int32_t i = 0; i + 1 < m.splitCount; ++i) {
        if (count >= kPieceCrossingMax) return;
        MonotoneBezier::IntersectPieces(m, m.splits[i], m.splits[i + 1], piece, t0, t1, kPieceCrossingMax, pairs,
                                        count);
    }
}
