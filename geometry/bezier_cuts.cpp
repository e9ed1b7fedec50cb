// Cutting a segment at a parameter by the de Casteljau construction.
#include "geometry/bezier.h"

namespace {

// s a + t b, with s = 1 - t given by the caller so that t = 0 and t = 1 are exact.
Vec2 Mix(const Vec2& a, const Vec2& b, double s, double t) { return {s * a.x + t * b.x, s * a.y + t * b.y}; }

// The points of the construction at t.
struct Casteljau {
    Vec2 p01, p12, p23;
    Vec2 p012, p123;
    Vec2 at;
};

Casteljau Construct(const Bezier& b, double t) {
    const double s = 1.0 - t;
    Casteljau c;
    c.p01 = Mix(b.p0, b.p1, s, t);
    c.p12 = Mix(b.p1, b.p2, s, t);
    c.p23 = Mix(b.p2, b.p3, s, t);
    c.p012 = Mix(c.p01, c.p12, s, t);
    c.p123 = Mix(c.p12, c.p23, s, t);
    c.at = Mix(c.p012, c.p123, s, t);
    return c;
}

}  // namespace

void Bezier::CopyBefore(const Bezier& b, double t, Bezier& out) {
    const Casteljau c = Construct(b, t);
    out = {b.p0, c.p01, c.p012, c.at};
}

void Bezier::KeepBefore(Bezier& b, double t) { CopyBefore(b, t, b); }

void Bezier::CopyAfter(const Bezier& b, double t, Bezier& out) {
    const Casteljau c = Construct(b, t);
    out = {c.at, c.p123, c.p23, b.p3};
}

void Bezier::KeepAfter(Bezier& b, double t) { CopyAfter(b, t, b); }

void Bezier::KeepBetween(Bezier& b, double t0, double t1) {
    if (t0 != 0.0) KeepAfter(b, t0);
    // After a cut at t0 = 1 the segment is the single end point; there is nothing
    // left to cut, and the rescaled parameter would divide by zero.
    if (t1 != 1.0 && t0 != 1.0) KeepBefore(b, (t1 - t0) / (1.0 - t0));
}

void Bezier::Split(const Bezier& b, double t, Bezier& left, Bezier& right) {
    const Casteljau c = Construct(b, t);
    const Vec2 p0 = b.p0;
    const Vec2 p3 = b.p3;
    left = {p0, c.p01, c.p012, c.at};
    right = {c.at, c.p123, c.p23, p3};
}
