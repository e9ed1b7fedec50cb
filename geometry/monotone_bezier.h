// A cubic segment prepared for crossing and winding tests: power coefficients and
// the parameters that cut it into pieces monotone in x and in y.
#pragma once

#include <cstdint>

#include "geometry/bezier.h"
#include "geometry/vec2.h"

// Where two curves cross: the parameter on the first and on the second.
struct CrossingPair {
    double onFirst;
    double onSecond;
};

struct MonotoneBezier {
    static constexpr int32_t kMaxSplits = 6;  // 0, up to four turning points, 1

    double kx[4];  // x(t) = ((kx[0] t + kx[1]) t + kx[2]) t + kx[3]
    double ky[4];  // y(t) likewise
    // Ascending, first 0 and last 1, no two equal: consecutive entries bound a piece
    // on which x and y are both monotone, so its end points bound it.
    double splits[kMaxSplits];
    int32_t splitCount;
    // The segment's end point as given. The coefficients do not reproduce it exactly
    // at t = 1, and the winding count needs the very point that starts the next
    // segment.
    Vec2 end;

    // The point at t: Horner on the coefficients, the end point itself at t = 1.
    static void PointAt(const MonotoneBezier& m, double t, Vec2& out);

    // Crossings of every piece of a with every piece of b (monotone_crossings.cpp):
    // count is set to 0 and never exceeds greatest.
    static void Intersect(const MonotoneBezier& a, const MonotoneBezier& b, int32_t greatest, CrossingPair* pairs,
                          int32_t& count);
    // Crossings of piece [a0, a1] of a with piece [b0, b1] of b, appended after the
    // count pairs already found while fewer than greatest.
    static void IntersectPieces(const MonotoneBezier& a, double a0, double a1, const MonotoneBezier& b, double b0,
                                double b1, int32_t greatest, CrossingPair* pairs, int32_t& count);
};

// Most pairs Bezier::IntersectPiece writes.
constexpr int32_t kPieceCrossingMax = 9;

// Inserts the real roots of a t^2 + b t + c strictly inside (0, 1) into an
// ascending parameter list.
void InsertQuadraticRoots(double a, double b, double c, double* list, int32_t& count);

// Inserts value before the first entry that is not smaller; an equal entry leaves
// the list unchanged.
void InsertSortedParameter(double value, double* list, int32_t& count);
