// The bands stroked line art clears from the stipple window: ten times its
// stroke, as wide as its engraved line. A dash piece clears a straight band; a
// stroked path its outline along its width profile and tapers.
#include <bit>
#include <cmath>

#include "document/cap_token.h"
#include "document/dyn_array.h"
#include "effects/stipple_plugin_group.h"
#include "engine/stroke_width_profile.h"
#include "geometry/bezier.h"
#include "geometry/scan_converter.h"
#include "shell/suites.h"

namespace {

// Halvings of one segment while it is flattened; a piece this small is flat
// enough at any window resolution.
constexpr int32_t kMaxSplitDepth = 24;

// Near enough to its start in every leg to be no segment at all.
bool IsPointSegment(const Bezier& b) {
    const auto near = [](const Vec2& u, const Vec2& v) {
        return std::fabs(u.x - v.x) <= 0.001 && std::fabs(u.y - v.y) <= 0.001;
    };
    return near(b.p1, b.p0) && near(b.p2, b.p1) && near(b.p3, b.p2);
}

bool SamePoint(const Vec2& u, const Vec2& v) { return u.x == v.x && u.y == v.y; }

// The window point of p and the unit tangent d in window directions (rows run down).
void StorePoint(Vec2 p, Vec2 d, const Matrix& q, Vec2Array& points, Vec2Array& tangents) {
    Vec2::Transform(p, q);
    Vec2::Normalize(d);
    points.Append(p);
    tangents.Append(Vec2{d.x, -d.y});
}

struct Outline {
    Vec2Array points;
    Vec2Array tangents;
    DoubleArray arcs;  // window pixels from the first point
    Vec2Array right;
    Vec2Array left;
};

// Flattens the path's segments to about one window pixel.
HostErr FlattenPath(HostArt path, const Matrix& q, Outline& o) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &anchors)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    const int32_t segments = closed ? anchors : anchors - 1;
    const double tolerance = 1 / q.a;
    struct Piece {
        Bezier b;
        int32_t depth;
    };
    DynArray<Piece> stack;
    for (int32_t k = 0; k < segments; ++k) {
        HostBezier hb{};
        if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(k), &hb)) return err;
        const Bezier segment = std::bit_cast<Bezier>(hb);
        if (IsPointSegment(segment)) continue;
        const bool straight = Bezier::IsStraight(segment);
        stack.count = 0;
        stack.Append(Piece{segment, 0});
        while (stack.count > 0) {
            const Piece top = stack.Pop();
            if (top.depth < kMaxSplitDepth && Bezier::NeedsSplit(top.b, tolerance, straight)) {
                Bezier first{}, second{};
                Bezier::Split(top.b, 0.5, first, second);
                stack.Append(Piece{second, top.depth + 1});
                stack.Append(Piece{first, top.depth + 1});
                continue;
            }
            const Bezier& b = top.b;
            if (SamePoint(b.p3, b.p0)) continue;
            if (o.points.count == 0) {
                const Vec2 d = SamePoint(b.p1, b.p0) ? Vec2{b.p3.x - b.p0.x, b.p3.y - b.p0.y}
                                                     : Vec2{b.p1.x - b.p0.x, b.p1.y - b.p0.y};
                StorePoint(b.p0, d, q, o.points, o.tangents);
            }
            const Vec2 d = SamePoint(b.p2, b.p3) ? Vec2{b.p3.x - b.p0.x, b.p3.y - b.p0.y}
                                                 : Vec2{b.p3.x - b.p2.x, b.p3.y - b.p2.y};
            StorePoint(b.p3, d, q, o.points, o.tangents);
        }
    }
    return 0;
}

}  // namespace

HostErr StrokeLineToPolygon(StipplePluginGroup&, ScanConverter& converter, const Matrix& q, uint8_t* window,
                            int32_t width, int32_t height, HostArt path, double strokeWidth) {
    HostBezier hb{};
    if (HostErr err = suites::Path->GetSegmentBezier(path, 0, &hb)) return err;
    Vec2 p0{hb.p0.x, hb.p0.y}, p3{hb.p3.x, hb.p3.y};
    Vec2 n{p3.x - p0.x, p3.y - p0.y};
    Vec2::Normalize(n);
    n.y = -n.y;
    Vec2::Transform(p0, q);
    Vec2::Transform(p3, q);
    const double e = strokeWidth * 5 * q.a;
    const Vec2 side{-n.y * e, n.x * e};
    const Vec2 start{p0.x + side.x, p0.y + side.y};
    Vec2Array ring;
    for (const Vec2& corner : {start, Vec2{p3.x + side.x, p3.y + side.y}, Vec2{p3.x - side.x, p3.y - side.y},
                               Vec2{p0.x - side.x, p0.y - side.y}, start})
        ring.Append(corner);
    return converter.FillPolygons(ring, nullptr, window, width, IntRect{0, 0, width, height}, kFillNonZero, 0);
}

HostErr StrokeToPolygon(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                        int32_t width, int32_t height, HostArt path, double strokeWidth) {
    Outline o;
    if (HostErr err = FlattenPath(path, q, o)) return err;
    if (o.points.count == 0) return 0;
    double total = 0;
    o.arcs.Append(0);
    for (int32_t i = 1; i < o.points.count; ++i) {
        total += Vec2::Distance(o.points[i - 1], o.points[i]);
        o.arcs.Append(total);
    }

    CapEnd head, tail;
    int32_t closed = 0;
    suites::Path->GetClosed(path, &closed);
    if (!closed) {
        ReadCapToken(path, head, tail);
        const uint8_t* shape = handler.m_layerStrokeShape;
        if (head.shape == kCapNone) head = CapEnd{shape[0], shape[1]};
        if (tail.shape == kCapNone) tail = CapEnd{shape[2], shape[3]};
    }
    // The profile works in points, as the line is drawn: its tapers then span
    // the same stretch of the path as the engraved line's.
    const double scale = q.a;
    StrokeWidthProfile profile;
    StrokeWidthProfile::InitFromArt(profile, path, strokeWidth, total / scale, head, tail);
    for (int32_t i = 0; i < o.points.count; ++i) {
        const double a = o.arcs[i] / scale;
        double l = 0, r = 0;
        profile.HalfWidthsAtLength(a, l, r);
        const double f = profile.TaperFactor(a) * scale * 10;
        l *= f;
        r *= f;
        const Vec2 p = o.points[i], t = o.tangents[i];
        o.right.Append(Vec2{p.x - r * t.y, p.y + r * t.x});
        o.left.Append(Vec2{p.x + l * t.y, p.y - l * t.x});
    }
    return converter.FillBand(o.right, o.left, window, width, IntRect{0, 0, width, height}, kFillNonZero, 0);
}
