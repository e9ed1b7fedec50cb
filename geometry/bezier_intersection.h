// Crossings of two cubic segments by algebra: one segment, A, as an implicit
// equation f(x, y) = 0; the other, B, substituted into it gives a polynomial
// of degree at most 9 in B's parameter, whose real roots are the crossings.
#pragma once

#include <cstdint>

#include "geometry/bezier.h"
#include "geometry/monotone_bezier.h"
#include "geometry/polynomial_roots_polynomial.h"

// The most crossings one pair of cubics can have.
constexpr int32_t kMaxBezierCrossings = 9;

// f(x, y) = k0 + k1 y + k2 y^2 + k3 y^3 + k4 x + k5 x y + k6 x y^2 + k7 x^2
//         + k8 x^2 y + k9 x^3, in coordinates relative to A's start C0, so that
// f(P(u) - C0) = 0 for every u. Depends on A alone: callers may keep it.
struct ImplicitCubic {
    double k[10];
};

// a is A in power form (Bezier::ToPowerForm). A straight power form gives the
// line through the origin along C1.
void ImplicitizeBezier(const Bezier& a, ImplicitCubic& out);

// b's power form (with the straight test of Bezier::ToPowerForm) as two
// polynomials of degree 3; a straight b has zero coefficients above 1.
void MakeBezierPolynomials(const Bezier& b, Polynomial& px, Polynomial& py);

// P(t) = f(px(t), py(t)), room 9.
void SubstituteIntoImplicit(const ImplicitCubic& k, const Polynomial& px, const Polynomial& py, Polynomial& out);

// In place on a 6 x 6 row-major matrix whose columns stand for u^5 .. u^0:
// up to four steps of elimination with full pivoting over columns 0 .. 3 (fewer
// when the remaining columns are 0, as for a straight A), then of the rows left
// the one with the largest entry in column 4 is put in row 4, so that
// u = -M[4][5] / M[4][4].
void EliminateSylvester(double* m);

// Crossings of b (control points) with a (power form, implicit form k): pairs
// {onFirst = t on b, onSecond = u on a} with t in [0, 1) and u in [0, 1); t is
// b's own parameter even for a straight b, u the parameter of a's power form.
// Parameters within 1e-6 of 0 become exactly 0; crossings within 1e-6 of
// either segment's end are not reported (the next segment reports them at its
// start). pairs has room for kMaxBezierCrossings. No crossings come from
// segments that lie on one curve, from tangent contacts the eigenvalue routine
// sees as complex, or from input that is not finite.
void IntersectBeziers(const Bezier& b, const Bezier& a, const ImplicitCubic& k, CrossingPair* pairs, int32_t& count);
