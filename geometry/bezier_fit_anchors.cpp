// The anchors of a fitted path: appending a segment and the corner flag of the
// anchor it leaves from.
#include <cassert>
#include <cstddef>

#include "geometry/bezier_fit_steps.h"

// A fitted anchor is written to the host as it stands.
static_assert(sizeof(FitAnchor) == sizeof(HostSegment) && offsetof(FitAnchor, in) == offsetof(HostSegment, in) &&
                  offsetof(FitAnchor, out) == offsetof(HostSegment, out) &&
                  offsetof(FitAnchor, corner) == offsetof(HostSegment, corner),
              "FitAnchor must have the layout of the host's anchor record");

namespace {

// Handles within this tangent of a straight line make a smooth anchor.
constexpr double kSmoothTangent = 0.1;

}  // namespace

int32_t FittedCornerFlag(const Vec2& in, const Vec2& anchor, const Vec2& out) {
    const Vec2 a{out.x - anchor.x, out.y - anchor.y};
    const Vec2 b{anchor.x - in.x, anchor.y - in.y};
    if ((a.x == 0.0 && a.y == 0.0) || (b.x == 0.0 && b.y == 0.0)) return 0;
    const double dot = Vec2::Dot(b, a);
    // The out handle turning back along the in handle is a cusp, not a
    // straight line, however small the cross product.
    if (dot <= 0.0) return 1;
    const double r = (b.y * a.x - b.x * a.y) / dot;
    return r < -kSmoothTangent || r > kSmoothTangent ? 1 : 0;
}

void AppendFittedSegment(FittedPath& path, const Vec2& h1, const Vec2& h2, const Vec2& end) {
    assert(!path.anchors.empty());
    FitAnchor& last = path.anchors.back();
    last.out = h1;
    last.corner = FittedCornerFlag(last.in, last.anchor, h1);
    const int32_t corner = last.corner;
    path.anchors.push_back({end, h2, end, corner});
}

bool FittedPathFitsHost(int32_t pathAnchors, const FittedPath& fitted) {
    const int64_t added = static_cast<int64_t>(fitted.anchors.size()) - (fitted.continuesPath ? 1 : 0);
    return pathAnchors >= 0 && static_cast<int64_t>(pathAnchors) + added <= kMaxPathAnchors;
}
