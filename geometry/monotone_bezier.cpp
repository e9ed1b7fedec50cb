/*
 * Builds the monotone form of a cubic: power coefficients for x and y, plus an ascending list of
 * cut parameters made of 0, the roots in (0, 1) of both derivatives, and 1. PointAt evaluates that
 * form. InsertQuadraticRoots feeds each derivative's roots through InsertSortedParameter, which
 * keeps the list sorted and without repeats.
 */
#include "geometry/monotone_bezier.h"

#include <cassert>
#include <cmath>

void InsertSortedParameter(double value, double* list, int32_t& count) {
    assert(list && count >= 0);
    int32_t i = 0;
    while (i < count && list[i] < value) ++i;
    // An equal value is dropped, so a turning point shared by x and y cuts once: inserting 0.5
    // into {0, 0.5} leaves it unchanged.
    if (i < count && list[i] == value) return;
    for (int32_t j = count; j > i; --j) list[j] = list[j - 1];
    list[i] = value;
    ++count;
}

void InsertQuadraticRoots(double a, double b, double c, double* list, int32_t& count) {
    const auto insert = [&](double root) {
        if (0.0 < root && root < 1.0) InsertSortedParameter(root, list, count);
    };
    // With a = 0 the quadratic is linear, and with b = 0 as well it is constant and has no root.
    if (a == 0.0) {
        if (b != 0.0) insert(-c / b);
        return;
    }
    const double disc = b * b - 4.0 * a * c;
    // A double root is inserted only once.
    if (disc == 0.0) {
        insert(-b / (2.0 * a));
    } else if (disc > 0.0) {
        const double r = std::sqrt(disc);
        insert((r - b) / (2.0 * a));
        insert((-b - r) / (2.0 * a));
    }
}

void Bezier::MonotoneSplit(const Bezier& b, MonotoneBezier& m) {
    CubicCoefficients(b.p0.x, b.p1.x, b.p2.x, b.p3.x, m.kx[0], m.kx[1], m.kx[2], m.kx[3]);
    CubicCoefficients(b.p0.y, b.p1.y, b.p2.y, b.p3.y, m.ky[0], m.ky[1], m.ky[2], m.ky[3]);
    m.end = b.p3;
    m.splits[0] = 0.0;
    m.splitCount = 1;
    // x'(t) = 3 kx[0] t^2 + 2 kx[1] t + kx[2]. Its roots are where x turns, so each becomes a
    // split, and the same holds for y below.
    InsertQuadraticRoots(3.0 * m.kx[0], 2.0 * m.kx[1], m.kx[2], m.splits, m.splitCount);
    InsertQuadraticRoots(3.0 * m.ky[0], 2.0 * m.ky[1], m.ky[2], m.splits, m.splitCount);
    // Closes the list with 1. A cubic with no turning point gets {0, 1}, one piece.
    if (m.splits[m.splitCount - 1] < 1.0) m.splits[m.splitCount++] = 1.0;
    assert(m.splitCount >= 2 && m.splitCount <= MonotoneBezier::kMaxSplits);
}

void MonotoneBezier::PointAt(const MonotoneBezier& m, double t, Vec2& out) {
    if (t == 1.0) {
        out = m.end;
        return;
    }
    out.x = ((m.kx[0] * t + m.kx[1]) * t + m.kx[2]) * t + m.kx[3];
    out.y = ((m.ky[0] * t + m.ky[1]) * t + m.ky[2]) * t + m.ky[3];
}
