#include "host/model/cubic.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>

namespace host {

namespace {

// Ten-point Gauss-Legendre nodes on [-1, 1] (the positive half) and their weights.
constexpr double kNodes[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                              0.9739065285171717};
constexpr double kWeights[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                                0.0666713443086881};

// Each interval of the adaptive integration may err by this much of the control
// polygon's length per unit of t; the whole length then errs by at most as much.
constexpr double kLengthTolerance = 1e-11;
// Halvings of an interval before its estimate is taken as it is (a cusp, where
// the speed has a kink, needs the most), and the most halvings of one integral.
constexpr int kMaxDepth = 48;
constexpr int kMaxHalvings = 20000;

HostPoint Mix(const HostPoint& a, const HostPoint& b, double s, double t) {
    return {s * a.x + t * b.x, s * a.y + t * b.y};
}

double Speed(const HostBezier& b, double t) {
    const HostPoint d = CubicDerivativeAt(b, t);
    return std::hypot(d.x, d.y);
}

double ControlPolygonLength(const HostBezier& b) {
    return std::hypot(b.p1.x - b.p0.x, b.p1.y - b.p0.y) + std::hypot(b.p2.x - b.p1.x, b.p2.y - b.p1.y) +
           std::hypot(b.p3.x - b.p2.x, b.p3.y - b.p2.y);
}

double GaussLength(const HostBezier& b, double t0, double t1) {
    const double half = 0.5 * (t1 - t0);
    const double mid = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double dt = half * kNodes[i];
        sum += kWeights[i] * (Speed(b, mid - dt) + Speed(b, mid + dt));
    }
    return sum * half;
}

// The length over [t0, t1] given the one-rule estimate `whole` of it: accepted
// when the two halves agree with it to `perUnit` times the interval's width.
// `halvings` counts down the halvings left to the whole integral.
double AdaptiveLength(const HostBezier& b, double t0, double t1, double whole, double perUnit, int depth,
                      int& halvings) {
    const double mid = 0.5 * (t0 + t1);
    const double left = GaussLength(b, t0, mid);
    const double right = GaussLength(b, mid, t1);
    const double both = left + right;
    if (depth >= kMaxDepth || --halvings <= 0 || !std::isfinite(both) || std::fabs(both - whole) <= perUnit * (t1 - t0))
        return both;
    return AdaptiveLength(b, t0, mid, left, perUnit, depth + 1, halvings) +
           AdaptiveLength(b, mid, t1, right, perUnit, depth + 1, halvings);
}

// Turning points of one coordinate with control values w0..w3: the roots of its
// derivative strictly inside (0, 1), appended to ts.
void AppendTurningPoints(double w0, double w1, double w2, double w3, double* ts, int& count) {
    const double d0 = w1 - w0;
    const double d1 = w2 - w1;
    const double d2 = w3 - w2;
    const double size = std::fabs(d0) + std::fabs(d1) + std::fabs(d2);
    if (size == 0.0) return;
    const auto add = [&](double t) {
        if (0.0 < t && t < 1.0) ts[count++] = t;
    };
    // B'(t) / 3 = a t^2 + b t + c.
    const double a = d0 - 2.0 * d1 + d2;
    const double b = 2.0 * (d1 - d0);
    const double c = d0;
    if (std::fabs(a) <= 1e-12 * size) {
        if (b != 0.0) add(-c / b);
        return;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return;  // the coordinate is monotone
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    add(q / a);
    if (q != 0.0) add(c / q);
}

}  // namespace

bool IsFiniteCubic(const HostBezier& b) {
    const double values[] = {b.p0.x, b.p0.y, b.p1.x, b.p1.y, b.p2.x, b.p2.y, b.p3.x, b.p3.y};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

HostPoint CubicPointAt(const HostBezier& b, double t) {
    const double s = 1.0 - t;
    const double w0 = s * s * s;
    const double w1 = 3.0 * s * s * t;
    const double w2 = 3.0 * s * t * t;
    const double w3 = t * t * t;
    return {w0 * b.p0.x + w1 * b.p1.x + w2 * b.p2.x + w3 * b.p3.x,
            w0 * b.p0.y + w1 * b.p1.y + w2 * b.p2.y + w3 * b.p3.y};
}

HostPoint CubicDerivativeAt(const HostBezier& b, double t) {
    const double s = 1.0 - t;
    const double w0 = 3.0 * s * s;
    const double w1 = 6.0 * s * t;
    const double w2 = 3.0 * t * t;
    return {w0 * (b.p1.x - b.p0.x) + w1 * (b.p2.x - b.p1.x) + w2 * (b.p3.x - b.p2.x),
            w0 * (b.p1.y - b.p0.y) + w1 * (b.p2.y - b.p1.y) + w2 * (b.p3.y - b.p2.y)};
}

void SplitCubic(const HostBezier& b, double t, HostBezier* left, HostBezier* right) {
    const double s = 1.0 - t;
    const HostPoint p01 = Mix(b.p0, b.p1, s, t);
    const HostPoint p12 = Mix(b.p1, b.p2, s, t);
    const HostPoint p23 = Mix(b.p2, b.p3, s, t);
    const HostPoint p012 = Mix(p01, p12, s, t);
    const HostPoint p123 = Mix(p12, p23, s, t);
    const HostPoint at = Mix(p012, p123, s, t);
    const HostPoint p0 = b.p0;
    const HostPoint p3 = b.p3;
    if (left) *left = {p0, p01, p012, at};
    if (right) *right = {at, p123, p23, p3};
}

HostRect CubicBounds(const HostBezier& b) {
    double ts[6] = {0.0, 1.0};
    int count = 2;
    AppendTurningPoints(b.p0.x, b.p1.x, b.p2.x, b.p3.x, ts, count);
    AppendTurningPoints(b.p0.y, b.p1.y, b.p2.y, b.p3.y, ts, count);
    HostRect r{b.p0.x, b.p0.y, b.p0.x, b.p0.y};
    for (int i = 1; i < count; ++i) {
        const HostPoint p = i == 1 ? b.p3 : CubicPointAt(b, ts[i]);
        UniteRects(r, {p.x, p.y, p.x, p.y});
    }
    return r;
}

void UniteRects(HostRect& r, const HostRect& s) {
    r.left = std::min(r.left, s.left);
    r.top = std::max(r.top, s.top);
    r.right = std::max(r.right, s.right);
    r.bottom = std::min(r.bottom, s.bottom);
}

double CubicLength(const HostBezier& b, double t0, double t1) {
    assert(t0 <= t1);
    if (!IsFiniteCubic(b)) return std::numeric_limits<double>::quiet_NaN();
    const double scale = ControlPolygonLength(b);
    if (scale == 0.0 || t0 == t1) return 0.0;
    int halvings = kMaxHalvings;
    return AdaptiveLength(b, t0, t1, GaussLength(b, t0, t1), kLengthTolerance * scale, 0, halvings);
}

double CubicParameterAtLength(const HostBezier& b, double length, double total) {
    if (length <= 0.0) return 0.0;
    if (length >= total) return 1.0;
    const double tolerance = 1e-12 * ControlPolygonLength(b);
    // Newton's method on s(t) = length, kept inside a bracket [lo, hi] that
    // bisection takes over whenever a step would leave it (cusps, flat speed).
    double lo = 0.0;
    double hi = 1.0;
    double lengthAtLo = 0.0;
    double t = std::clamp(length / total, 0.0, 1.0);
    for (int i = 0; i < 100 && hi - lo > 1e-16; ++i) {
        const double s = lengthAtLo + CubicLength(b, lo, t);
        const double error = s - length;
        if (!std::isfinite(error)) break;
        if (std::fabs(error) <= tolerance) return t;
        if (error < 0.0) {
            lo = t;
            lengthAtLo = s;
        } else {
            hi = t;
        }
        const double speed = Speed(b, t);
        double next = speed > 0.0 ? t - error / speed : lo;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        t = next;
    }
    return t;
}

}  // namespace host
