// A straight segment's own parameter and the fraction of its chord. Every
// point of a straight segment lies on its chord, but the parameter runs evenly
// along the chord only when the handles sit at the thirds: with the handles on
// the anchors (a polyline's usual form) the point at t lies at the fraction
// 3 t^2 - 2 t^3 of the chord. A position "segment + t" always means the
// cubic's own t, the parameter the host reads; whatever works on a straightened
// copy of a segment (its power form, its handles moved to the thirds) measures
// chord fractions and turns them into t here.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/bezier.h"

namespace {

// Handles this close to the thirds (as fractions of the chord) move evenly.
constexpr double kThirdsTolerance = 1e-9;
constexpr int kMostHalvings = 100;

// The handles' places along the chord as fractions of it; false when the chord
// has no length (or is not a number): its fraction is then the parameter.
bool HandleFractions(const Bezier& b, double& h1, double& h2) {
    const Vec2 e{b.p3.x - b.p0.x, b.p3.y - b.p0.y};
    const double ee = Vec2::Dot(e, e);
    if (!(ee > 0.0) || !std::isfinite(ee)) return false;
    h1 = Vec2::Dot({b.p1.x - b.p0.x, b.p1.y - b.p0.y}, e) / ee;
    h2 = Vec2::Dot({b.p2.x - b.p0.x, b.p2.y - b.p0.y}, e) / ee;
    if (!std::isfinite(h1) || !std::isfinite(h2)) return false;
    return std::fabs(h1 - 1.0 / 3.0) > kThirdsTolerance || std::fabs(h2 - 2.0 / 3.0) > kThirdsTolerance;
}

// The chord fraction at t of a straight cubic whose handles lie at h1 and h2:
// the Bezier of the values 0, h1, h2, 1.
double FractionAt(double h1, double h2, double t) {
    const double k1 = 3.0 * h1;
    const double k2 = 3.0 * (h2 - h1) - k1;
    const double k3 = 1.0 - k1 - k2;
    return ((k3 * t + k2) * t + k1) * t;
}

// The t in [lo, hi] where the fraction, monotone there, reaches s; s lies
// between the fractions at lo and hi.
double Halve(double h1, double h2, double lo, double hi, double s) {
    const bool rising = FractionAt(h1, h2, lo) <= FractionAt(h1, h2, hi);
    for (int i = 0; i < kMostHalvings; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        if ((FractionAt(h1, h2, mid) < s) == rising)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

double Bezier::ChordFractionAt(const Bezier& b, double t) {
    double h1 = 0.0, h2 = 0.0;
    if (t == 0.0 || t == 1.0 || !HandleFractions(b, h1, h2)) return t;
    return FractionAt(h1, h2, t);
}

double Bezier::ParameterAtChordFraction(const Bezier& b, double s) {
    double h1 = 0.0, h2 = 0.0;
    if (!HandleFractions(b, h1, h2)) return s;
    if (!(s > 0.0)) return std::isnan(s) ? s : 0.0;
    if (s >= 1.0) return 1.0;
    // The fraction runs from 0 to 1 and turns back at most twice (handles
    // beyond the anchors, or crossed): the first of its monotone stretches
    // that reaches s holds the smallest t.
    double turns[2];
    int32_t count = 0;
    const double k1 = 3.0 * h1;
    const double k2 = 3.0 * (h2 - h1) - k1;
    AppendQuadraticRoots(3.0 * (1.0 - k1 - k2), 2.0 * k2, k1, turns, count);
    if (count == 2 && turns[1] < turns[0]) std::swap(turns[0], turns[1]);
    double lo = 0.0;
    for (int32_t i = 0; i <= count; ++i) {
        const double hi = i < count ? turns[i] : 1.0;
        const double a = FractionAt(h1, h2, lo), c = FractionAt(h1, h2, hi);
        if (std::min(a, c) <= s && s <= std::max(a, c)) return Halve(h1, h2, lo, hi, s);
        lo = hi;
    }
    return Halve(h1, h2, lo, 1.0, s);  // not reached: the last stretch ends at 1
}
