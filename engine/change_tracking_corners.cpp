// Where a path's offset lines meet at its sharp corners: the part of a
// stroke's outline that its bounds grown by the margin may miss.
#include "engine/change_tracking.h"
#include "geometry/art_geometry.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

// The sine of 15 degrees: corners turning less than this are passed over.
constexpr double kSharpCornerSine = 0.2588190451;

// v / |v|; a zero vector becomes (1, 0).
Vec2 Normalized(double x, double y) {
    Vec2 v{x, y};
    Vec2::Normalize(v);
    return v;
}

// Where the offset lines of the segments leaving and entering the anchor meet.
void AddCornerPoint(const HostSegment& anchor, double margin, Rect& out) {
    const Vec2 p = FromHost(anchor.p);
    const Vec2 u = Normalized(anchor.out.y - p.y, p.x - anchor.out.x);
    const Vec2 w = Normalized(p.y - anchor.in.y, anchor.in.x - p.x);
    const double k = Vec2::Cross(w, u);
    if (k <= kSharpCornerSine) return;
    const Vec2 a{p.x + margin * u.x, p.y + margin * u.y};
    const Vec2 b{p.x + margin * w.x, p.y + margin * w.y};
    const double t = Vec2::Dot(Vec2{b.x - a.x, b.y - a.y}, w) / k;
    Rect::AddPoint(out, Vec2{a.x + t * u.y, a.y - t * u.x}, out);
}

// Visits the members of a group or compound path, uniting their corner bounds.
struct CornerBoundsVisitor {
    double margin;
    Rect* bounds;

    bool operator()(HostArt& child) const {
        int16_t type = 0;
        if (suites::Art->GetArtType(child, &type) != 0) return true;
        Rect member;
        Rect::SetEmpty(member);
        if (type == kHostArtPath)
            PathCornerBounds(child, margin, member);
        else if (type == kHostArtGroup || type == kHostArtCompoundPath)
            CompoundCornerBounds(child, margin, member);
        Rect::Union(*bounds, member, *bounds);
        return true;
    }
};

}  // namespace

void PathCornerBounds(HostArt path, double margin, Rect& out) {
    Rect::SetEmpty(out);
    int16_t count = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &count) != 0 || suites::Path->GetClosed(path, &closed) != 0) return;
    const int32_t end = closed ? count : count - 1;
    for (int32_t i = closed ? 0 : 1; i < end; ++i) {
        HostSegment anchor;
        if (suites::Path->GetAnchors(path, static_cast<int16_t>(i), 1, &anchor) != 0) return;
        AddCornerPoint(anchor, margin, out);
    }
}

void CompoundCornerBounds(HostArt container, double margin, Rect& out) {
    Rect::SetEmpty(out);
    ForEachChildArt(true, container, CornerBoundsVisitor{margin, &out});
}
