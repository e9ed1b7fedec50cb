// Normalising a vector with the host's vector length.
#include "geometry/vec2.h"
#include "shell/suites.h"

namespace {

// The host's length once the suites are acquired; the same formula before.
double LengthOf(const Vec2& v) {
    if (suites::RealMath) return suites::RealMath->VectorLength(v.x, v.y);
    return Vec2::Length(v);
}

}  // namespace

void Vec2::Normalize(Vec2& v) {
    const double length = LengthOf(v);
    // Written so that a length that is not a number falls to (1, 0) too.
    if (!(length > 0)) {
        v = Vec2{1, 0};
        return;
    }
    v.x /= length;
    v.y /= length;
}
