// The cubic Bezier segment and its operations that need no host object.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"

struct MonotoneBezier;
struct CrossingPair;

// Four control points, the layout of the host's cubic segment record. After
// ToPowerForm the same slots hold C0..C3 with P(t) = C0 + C1 t + C2 t^2 + C3 t^3.
struct Bezier {
    Vec2 p0;
    Vec2 p1;
    Vec2 p2;
    Vec2 p3;

    // Evaluation and form (bezier.cpp).
    static void PointAt(const Bezier& b, double t, Vec2& out);
    // The unit tangent at t: the derivative, or where it is exactly zero the
    // difference P(t + 0.001) - P(t - 0.001) held inside [0, 1], normalised
    // by Vec2::Normalize ((1, 0) for a segment whose points coincide)
    // (bezier_tangent.cpp).
    static void TangentAt(const Bezier& b, double t, Vec2& out);
    // In place: the power coefficients; a straight segment becomes the linear
    // polynomial through its end points, whatever its handles.
    static void ToPowerForm(Bezier& b);
    // Handles on the chord within 1e-9 (unscaled cross products). A segment whose
    // ends coincide is straight only when its handles sit on that point too.
    static bool IsStraight(const Bezier& b);
    // ceil(control polygon length / step), held inside [0, INT32_MAX].
    static int32_t StepCount(const Bezier& b, double step);
    static void Transform(Bezier& b, const Matrix& m);
    static void Reverse(Bezier& b);
    // In place: handles at one and two thirds of the chord.
    static void MakeStraight(Bezier& b);

    // A straight segment's own t and the fraction of its chord at the same point
    // (bezier_chord_fraction.cpp). A position on a segment is always its own t,
    // the parameter the host reads; an operation that works on the segment
    // straightened (its power form, MakeStraight) measures chord fractions and
    // turns them into t with ParameterAtChordFraction. With the handles at the
    // thirds both are the same and the value comes back unchanged, as it does
    // for a chord of no length. ParameterAtChordFraction answers the smallest t
    // whose point lies at fraction s (held inside [0, 1]).
    static double ChordFractionAt(const Bezier& b, double t);
    static double ParameterAtChordFraction(const Bezier& b, double s);

    // Bounds (bezier_bounds.cpp).
    static void Bounds(const Bezier& b, Rect& out);
    static void ControlBounds(const Bezier& b, Rect& out);
    static void ChordBounds(const Bezier& b, Rect& out);

    // Cuts by de Casteljau (bezier_cuts.cpp). t outside [0, 1] extends the curve
    // along its own polynomial. Outputs may be the input itself.
    static void CopyBefore(const Bezier& b, double t, Bezier& out);
    static void KeepBefore(Bezier& b, double t);
    static void CopyAfter(const Bezier& b, double t, Bezier& out);
    static void KeepAfter(Bezier& b, double t);
    static void KeepBetween(Bezier& b, double t0, double t1);
    static void Split(const Bezier& b, double t, Bezier& left, Bezier& right);

    // Nearest point to q (bezier_nearest.cpp): t, the point when out is given, and
    // the number of Newton steps taken. A straight segment is searched along its
    // chord; its t is still the segment's own.
    static int32_t NearestPoint(const Bezier& b, const Vec2& q, Vec2* out, double& t);

    // Subdivision test of the flatteners (bezier_flatness.cpp).
    static bool NeedsSplit(const Bezier& b, double tolerance, bool skipBend);

    // Monotone pieces and their crossings (monotone_bezier.cpp, monotone_crossings.cpp).
    static void MonotoneSplit(const Bezier& b, MonotoneBezier& m);
    static void IntersectPiece(const Bezier& b, const MonotoneBezier& piece, double t0, double t1,
                               CrossingPair* pairs, int32_t& count);
};

// Power coefficients of one coordinate, highest degree first:
// value = ((k3 t + k2) t + k1) t + k0.
void CubicCoefficients(double w0, double w1, double w2, double w3, double& k3, double& k2, double& k1,
                       double& k0);

// Appends the real roots of a t^2 + b t + c that lie strictly inside (0, 1),
// unsorted and with duplicates kept. Appends at most two.
void AppendQuadraticRoots(double a, double b, double c, double* list, int32_t& count);
