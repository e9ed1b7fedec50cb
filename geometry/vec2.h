// Points and vectors of two doubles, and the small vector operations on them.
#pragma once

#include <cmath>

#include "geometry/matrix.h"

// A point or a vector; the layout of one point of the host's path records.
struct Vec2 {
    double x;
    double y;

    // out = (1 - t) b + t a: t = 0 gives b, t = 1 gives a. out may be a or b.
    static void Lerp(const Vec2& a, const Vec2& b, double t, Vec2& out) {
        const double s = 1.0 - t;
        const Vec2 r{s * b.x + t * a.x, s * b.y + t * a.y};
        out = r;
    }
    static double DistanceSquared(const Vec2& a, const Vec2& b) {
        const double dx = a.x - b.x;
        const double dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    static double Distance(const Vec2& a, const Vec2& b) { return std::sqrt(DistanceSquared(a, b)); }
    static double Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
    static double Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
    static double Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
    // In place: (a x + c y + tx, b x + d y + ty).
    static void Transform(Vec2& v, const Matrix& m) {
        const double x = v.x;
        v.x = m.a * x + m.c * v.y + m.tx;
        v.y = m.b * x + m.d * v.y + m.ty;
    }
    // In place: v divided by its length (the host's vector length once the
    // suites are acquired); a vector without length, or whose length is not a
    // number, becomes (1, 0) (vec2_normalize.cpp).
    static void Normalize(Vec2& v);
    // In place: v turned by the unit vector u (the complex product u v).
    static void RotateBy(Vec2& v, const Vec2& u) {
        const double x = v.x;
        v.x = u.x * x - u.y * v.y;
        v.y = u.y * x + u.x * v.y;
    }
};

// (p1 - p0) cross (p3 - p2).
inline double SegmentCross(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    return (p1.x - p0.x) * (p3.y - p2.y) - (p1.y - p0.y) * (p3.x - p2.x);
}

// (p1 - p0) dot (p3 - p2).
inline double SegmentDot(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    return (p1.x - p0.x) * (p3.x - p2.x) + (p1.y - p0.y) * (p3.y - p2.y);
}

// 1 / sqrt(x) in single precision: the bit-pattern estimate and one Newton step.
float FastInvSqrt(float x);
