// Which lines may fuse, and the matching of one line's ends against another.
#include <cmath>

#include "document/white_color.h"
#include "engine/blend_links.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

// A fresh candidate holds this distance, so the first match within reach always passes the `m <
// partnerDistance` test in MatchEnd.
constexpr double kNoCandidate = 1e10;
constexpr double kAlongside = 0.9;  // |cos| beyond which two lines run alongside

// Arrays handed out by the host, released however the reading ends.
struct HeldArrays {
    HostArray arrays[3] = {};
    HeldArrays() = default;
    HeldArrays(const HeldArrays&) = delete;
    HeldArrays& operator=(const HeldArrays&) = delete;
    ~HeldArrays() {
        for (HostArray array : arrays)
            if (array) suites::Array->ReleaseArray(array);
    }
};

int32_t CountOf(HostArray array) {
    int32_t count = 0;
    // Answers -1 for a missing array or a failed count, so the result never equals a positive
    // length.
    if (!array || suites::Array->GetCount(array, &count) != 0) return -1;
    return count;
}

bool AnyPositive(HostArray array, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        double value = 0;
        // A value the host fails to read counts as not positive.
        if (suites::Array->GetReal(array, i, &value) == 0 && value > 0) return true;
    }
    return false;
}

Vec2 Unit(const Vec2& v) {
    const double length = Vec2::Length(v);
    // A zero-length or non-finite vector yields the zero vector instead of a division.
    return length > 0 && std::isfinite(length) ? Vec2{v.x / length, v.y / length} : Vec2{0, 0};
}

bool NonZero(const Vec2& v) { return v.x != 0 || v.y != 0; }

Vec2 Sub(const Vec2& a, const Vec2& b) { return Vec2{a.x - b.x, a.y - b.y}; }

// The unit tangent of b at t; where the derivative vanishes (a handle on its
// anchor) the direction of the control polygon is taken.
Vec2 UnitTangentAt(const Bezier& b, double t) {
    const double s = 1 - t;
    const Vec2 d{3 * (s * s * (b.p1.x - b.p0.x) + 2 * s * t * (b.p2.x - b.p1.x) + t * t * (b.p3.x - b.p2.x)),
                 3 * (s * s * (b.p1.y - b.p0.y) + 2 * s * t * (b.p2.y - b.p1.y) + t * t * (b.p3.y - b.p2.y))};
    if (Vec2::Length(d) > 1e-12) return Unit(d);
    // Near the start the direction runs from p0 to the first control point that differs from it,
    // and near the end from the last differing point to p3; for example, p1 == p0 at t = 0 gives
    // the direction of p2 - p0.
    if (t < 0.5) {
        for (const Vec2& v : {Sub(b.p1, b.p0), Sub(b.p2, b.p0), Sub(b.p3, b.p0)})
            if (NonZero(v)) return Unit(v);
    } else {
        for (const Vec2& v : {Sub(b.p3, b.p2), Sub(b.p3, b.p1), Sub(b.p3, b.p0)})
            if (NonZero(v)) return Unit(v);
    }
    return Vec2{0, 0};
}

bool CubicOf(HostArt path, int32_t index, Bezier& out) {
    HostBezier cubic;
    if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(index), &cubic) != 0) return false;
    out = FromHost(cubic);
    return true;
}

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One end of A against B. P is A's end, TA A's unit tangent there; slot0 the
// left slot of that end. B's end matched for a same-direction pair is
// `sameEnd` (0 first, 1 last), the other one for an opposite pair.
void MatchEnd(const FusingLine& a, const Vec2& p, const Vec2& ta, int32_t slot0, int32_t sameEnd, int32_t j,
              const FusingLine& b, double f, BlendNode (&cand)[kBlendSlotCount]) {
    int16_t s = -1;
    double t = 0;
    Vec2 q{};
    // s and t receive B's segment index and its parameter at the nearest point q.
    if (!NearestPointOnPath(b.path, p, f, &q, s, t)) return;
    const Vec2 d = Sub(q, p);
    const double m = Vec2::Length(d);
    // The negated test also rejects a NaN distance.
    if (!(m < f)) return;
    Bezier piece;
    if (!CubicOf(b.path, s, piece)) return;
    const Vec2 tb = UnitTangentAt(piece, t);
    // cross(T, D) < 0 puts the partner on the right, which adds 2 to the slot; for example, ta =
    // (1,0) and d = (0,-1) give -1, the right slot.
    const int32_t slot = d.y * ta.x - d.x * ta.y < 0 ? slot0 + 2 : slot0;
    // The slot already holds a candidate that is as close or closer.
    if (!(m < cand[slot].partnerDistance)) return;
    // When d turns left of B's tangent, A's end lies on B's right.
    const int32_t side = d.y * tb.x - d.x * tb.y > 0 ? kBlendSlotRight : 0;
    const double c = Vec2::Dot(ta, tb);
    int32_t end = 0;
    // The tangents must run within |cos| 0.9 of each other. For A's start (sameEnd 1), c = 0.95
    // takes B's last anchor, c = -0.95 takes B's first, and c = 0.5 gives no candidate.
    if (c < -kAlongside)
        end = 1 - sameEnd;
    else if (c > kAlongside)
        end = sameEnd;
    else
        return;
    const Vec2 e = end ? b.last : b.first;
    int16_t s2 = -1;
    double t2 = 0;
    Vec2 q2{};
    // Projects B's chosen end back onto A, and this distance must also be within reach.
    if (!NearestPointOnPath(a.path, e, f, &q2, s2, t2)) return;
    const double far = Vec2::Distance(q2, e);
    if (!(far < f)) return;
    // Positions are segment plus parameter, so segment 3 at t 0.25 gives 3.25. side | end matches
    // the slot layout side x 2 + end because kBlendSlotRight is 2.
    cand[slot] = BlendNode{s2 + t2, far, s + t, m, side | end, 0, j, 0};
}

}  // namespace

void WidthProfileSides(HostArt path, int32_t& sides) {
    // A path without stroke params or a usable profile counts as drawn on both sides.
    sides = 3;
    HostDictionary params = nullptr;
    if (suites::BeautifulStrokes->GetStrokeParams(path, &params, nullptr, nullptr, nullptr, nullptr) != 0 || !params)
        return;
    {
        // The arrays are released when this block ends, which happens before params is released.
        HeldArrays held;
        HostArray* a = held.arrays;
        if (suites::BeautifulStrokes->GetSidedProfile(params, &a[0], &a[1], &a[2]) == 0) {
            const int32_t n = CountOf(a[0]);
            // All three arrays must have the same positive length; otherwise sides stays 3.
            if (n > 0 && CountOf(a[1]) == n && CountOf(a[2]) == n)
                sides = (AnyPositive(a[1], n) ? 1 : 0) | (AnyPositive(a[2], n) ? 2 : 0);
        }
    }
    suites::Dictionary->ReleaseDictionary(params);
}

void ReadFusingLine(HostArt path, FusingLine& line) {
    // Cleared first, so every early return leaves the line not qualifying.
    line = FusingLine{};
    line.path = path;
    int32_t closed = 1;
    int16_t anchors = 0;
    HostPathStyle style;
    // A hidden line is not drawn: the lines beside it neither fuse with it nor
    // stop short of it.
    int32_t hidden = 0;
    // A failed query rules the path out just as hiding it does.
    if (suites::Art->GetArtUserAttr(path, kHostArtHidden, &hidden) != 0 || hidden) return;
    if (suites::Path->GetClosed(path, &closed) != 0 || closed) return;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0 || anchors < 2) return;
    if (suites::PathStyle->GetPathStyle(path, &style, nullptr) != 0 || !style.strokePaint) return;
    // A NaN width also fails this test.
    if (!std::isfinite(style.strokeWidth) || style.strokeWidth < 0) return;
    int32_t sides = 0;
    WidthProfileSides(path, sides);
    // A profile with one side at zero width everywhere disqualifies the path.
    if (sides != 3) return;
    HostSegment ends[2];
    if (suites::Path->GetAnchors(path, 0, 1, &ends[0]) != 0) return;
    if (suites::Path->GetAnchors(path, static_cast<int16_t>(anchors - 1), 1, &ends[1]) != 0) return;
    Bezier head, tail;
    // An open path with n anchors has cubics 0 to n - 2; for example, 5 anchors put the tail at
    // cubic 3.
    if (!CubicOf(path, 0, head) || !CubicOf(path, anchors - 2, tail)) return;
    line.first = FromHost(ends[0].p);
    line.last = FromHost(ends[1].p);
    if (!Finite(line.first) || !Finite(line.last)) return;
    line.startTangent = UnitTangentAt(head, 0);
    line.endTangent = UnitTangentAt(tail, 1);
    line.strokeWidth = style.strokeWidth;
    line.white = IsWhiteColor(style.strokeColor);
    line.cubics = anchors - 1;
    line.qualifies = true;
}

void ResetBlendCandidates(BlendNode (&candidates)[kBlendSlotCount]) {
    for (BlendNode& c : candidates) c = BlendNode{0, 0, 0, kNoCandidate, 0, 0, -1, 0};
}

void MatchLineEnds(const FusingLine& a, int32_t j, const FusingLine& b, BlendNode (&candidates)[kBlendSlotCount]) {
    if (a.cubics < 1 || b.cubics < 1) return;
    // The reach is six times both widths together; for example, widths 0.5 and 1 give 9.
    const double f = 6 * (a.strokeWidth + b.strokeWidth);
    // A's start uses slot 0 (left) and A's end uses slot 1 (left); MatchEnd moves either one to
    // the right slot.
    MatchEnd(a, a.first, a.startTangent, 0, 1, j, b, f, candidates);
    MatchEnd(a, a.last, a.endTangent, 1, 0, j, b, f, candidates);
}
