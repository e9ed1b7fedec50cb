/*
 * Finds where cubic b crosses cubic a. b's power-form coordinates, shifted by a's start, are
 * substituted into a's implicit cubic to give one polynomial in t of room 9, whose real roots in
 * range are b's crossing parameters. Each root's point is then turned back into a's parameter by
 * eliminating a's Sylvester matrix, and any pair out of range on either segment is dropped.
 */
#include "geometry/bezier_intersection.h"

#include <cmath>

#include "geometry/polynomial_roots.h"

namespace {

// Roots within this of 0 snap to 0; roots within it of 1 are left for the next segment to report
// at its start.
constexpr double kSnap = 1e-6;

bool IsFinite(const Bezier& b) {
    return std::isfinite(b.p0.x) && std::isfinite(b.p0.y) && std::isfinite(b.p1.x) && std::isfinite(b.p1.y) &&
           std::isfinite(b.p2.x) && std::isfinite(b.p2.y) && std::isfinite(b.p3.x) && std::isfinite(b.p3.y);
}

// A's coordinate equations X3 u^3 + X2 u^2 + X1 u - X = 0 (and the same in y)
// times u^2, u and 1, over the columns u^5 .. u^0.
void FillSylvester(const Bezier& a, double x, double y, double* m) {
    // Coefficients run u^3 .. u^0 with the point's coordinate moved into the constant term. Each
    // shift puts them one column further right, in rows 0-2 for x and rows 3-5 for y.
    const double rx[4] = {a.p3.x, a.p2.x, a.p1.x, -x};
    const double ry[4] = {a.p3.y, a.p2.y, a.p1.y, -y};
    for (int i = 0; i < 36; ++i) m[i] = 0.0;
    for (int shift = 0; shift < 3; ++shift) {
        for (int j = 0; j < 4; ++j) {
            m[shift * 6 + shift + j] = rx[j];
            m[(shift + 3) * 6 + shift + j] = ry[j];
        }
    }
}

// A's parameter at the point (x, y) of A's relative coordinates.
double ParameterOnA(const Bezier& a, double x, double y) {
    double m[36];
    FillSylvester(a, x, y, m);
    EliminateSylvester(m);
    // Row 4 now reads M44 u + M45 = 0. A zero M44 gives an infinity or a non-number, which the
    // range test in IntersectBeziers rejects.
    return -m[4 * 6 + 5] / m[4 * 6 + 4];
}

}  // namespace

void MakeBezierPolynomials(const Bezier& b, Polynomial& px, Polynomial& py) {
    Bezier power = b;
    Bezier::ToPowerForm(power);
    px = Polynomial(3);
    py = Polynomial(3);
    // p0 .. p3 of the power form are the coefficients of t^0 .. t^3, so c[i] fills degree i.
    const Vec2* c[4] = {&power.p0, &power.p1, &power.p2, &power.p3};
    for (int32_t i = 0; i < 4; ++i) {
        px[i] = c[i]->x;
        py[i] = c[i]->y;
    }
    px.SetDegree(3);
    py.SetDegree(3);
}

void SubstituteIntoImplicit(const ImplicitCubic& k, const Polynomial& px, const Polynomial& py, Polynomial& out) {
    out = Polynomial(9);
    const Polynomial x2 = px.Multiply(px);
    const Polynomial y2 = py.Multiply(py);
    // The terms follow f's order k0 .. k9; the cubic products reach degree 9 in t.
    Polynomial constant(0);
    constant.AddConstant(k.k[0]);
    out.Accumulate(constant);
    out.Accumulate(py.Scale(k.k[1]));
    out.Accumulate(y2.Scale(k.k[2]));
    out.Accumulate(py.Multiply(y2).Scale(k.k[3]));
    out.Accumulate(px.Scale(k.k[4]));
    out.Accumulate(px.Multiply(py).Scale(k.k[5]));
    out.Accumulate(px.Multiply(y2).Scale(k.k[6]));
    out.Accumulate(x2.Scale(k.k[7]));
    out.Accumulate(py.Multiply(x2).Scale(k.k[8]));
    out.Accumulate(px.Multiply(x2).Scale(k.k[9]));
}

void IntersectBeziers(const Bezier& b, const Bezier& a, const ImplicitCubic& k, CrossingPair* pairs, int32_t& count) {
    count = 0;
    if (!IsFinite(b) || !IsFinite(a)) return;

    Polynomial px(3);
    Polynomial py(3);
    MakeBezierPolynomials(b, px, py);
    // a's implicit form and ParameterOnA both work relative to a's start C0.
    px.SubtractConstant(a.p0.x);
    py.SubtractConstant(a.p0.y);

    Polynomial p(9);
    SubstituteIntoImplicit(k, px, py, p);
    p.MakeMonic();

    double roots[kMaxRootDegree];
    int32_t rootCount = 0;
    // The search starts just below 0 so that a crossing at t = 0 survives rounding. If the search
    // fails, no crossings are reported.
    if (!FindRealRoots(p.Degree(), p.Coefficients(), -kSnap, 1.0 - kSnap, roots, rootCount)) return;

    // A straight b's polynomials run evenly along its chord.
    const bool straight = Bezier::IsStraight(b);
    for (int32_t r = 0; r < rootCount; ++r) {
        double t = roots[r];
        if (t < kSnap) t = 0.0;
        // px(t) and py(t) give b's point relative to C0, the frame a's equations use.
        double u = ParameterOnA(a, px.Evaluate(t), py.Evaluate(t));
        if (!(u >= -kSnap && u < 1.0 - kSnap)) continue;  // also rejects a u that is not a number
        if (u <= kSnap) u = 0.0;
        pairs[count++] = {straight ? Bezier::ParameterAtChordFraction(b, t) : t, u};
    }
}
