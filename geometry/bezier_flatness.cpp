// The flatteners' test whether a segment must be halved once more.
#include "geometry/bezier.h"

#include <cmath>

namespace {

constexpr double kBendLimit = 0.1;    // tangent of the largest bend between control legs
constexpr double kShortChord2 = 0.1;  // squared chord below which a piece is never split

// The control polygon turns back, or bends by more than the limit, at the joint of
// legs u and v.
bool Bends(const Vec2& u, const Vec2& v) {
    const double dot = Vec2::Dot(u, v);
    return dot < 0.0 || std::fabs(Vec2::Cross(u, v)) > kBendLimit * dot;
}

}  // namespace

bool Bezier::NeedsSplit(const Bezier& b, double tolerance, bool skipBend) {
    if (!skipBend) {
        const Vec2 d1{b.p1.x - b.p0.x, b.p1.y - b.p0.y};
        const Vec2 d2{b.p2.x - b.p1.x, b.p2.y - b.p1.y};
        const Vec2 d3{b.p3.x - b.p2.x, b.p3.y - b.p2.y};
        if (Bends(d1, d2) || Bends(d2, d3)) return true;
    }
    const double chord2 = Vec2::DistanceSquared(b.p3, b.p0);
    return chord2 > tolerance * tolerance && chord2 > kShortChord2;
}
