// Integration of the Euler spiral by 64 midpoint steps, each summed with a
// short series in the step's turning and curvature change, and the segment
// ends derived from it.
#include "geometry/spiro_segment.h"

#include <cassert>
#include <cmath>

namespace {

// Finite-difference step of the Jacobian, and its reciprocal.
constexpr double kJacobianStep = 5e-7;
constexpr double kJacobianScale = 2000000.0;

// Visits the running sum (x, y) after each step m; the positions are the sums
// divided by the step count.
//
// Each step adds its midpoint's unit tangent, corrected by a series in the
// step's turning o and curvature change c: with r = o^2, d = c^2 and t = 2 c o,
//   v = 1 - r/24 - d/160 + r^2/1920 + (2 d r + t^2)/10752 - r^3/322560,
//   w = c/12 - (r c + t o)/480 - d c/2688 + (2 t r o + r^2 c)/53760,
// summed here in powers of r (t^2 = 4 d r, t o = 2 c r).
//
// The tangent angle at the midpoints is quadratic in m, so its unit vector
// advances by a rotation that itself turns by a fixed angle each step: three
// sine-cosine pairs serve all 64 steps.
template <typename Visit>
void IntegrateSteps(double k0, double k1, Visit visit) {
    constexpr double h = 1.0 / kSpiroSteps;
    constexpr double firstMidpoint = -0.4921875;  // -1/2 + h/2
    const double c = k1 / 8192.0;                  // k1 / (2 x 64^2)
    const double d = c * c;
    const double v0 = 1 - d * 0.00625;
    const double v1 = d * (6 * 0.00009300595238095238) - 0.041666666666666664;
    const double w0 = c * (0.08333333333333333 - d * 0.0003720238095238095);
    const double w1 = -c * (3 * 0.0020833333333333333);
    const double w2 = c * (5 * 0.000018601190476190478);

    const double firstTheta = (k0 + (k1 / 2) * firstMidpoint) * firstMidpoint;
    const double firstTurn = k0 * h + k1 * h * (firstMidpoint + h / 2);
    const double turnGrowth = k1 * h * h;
    double cosTheta = std::cos(firstTheta);
    double sinTheta = std::sin(firstTheta);
    double cosTurn = std::cos(firstTurn);
    double sinTurn = std::sin(firstTurn);
    const double cosGrowth = std::cos(turnGrowth);
    const double sinGrowth = std::sin(turnGrowth);
    double x = 0.0;
    double y = 0.0;
    for (int m = 0; m < kSpiroSteps; ++m) {
        const double s = firstMidpoint + m * h;
        const double o = (k0 + k1 * s) * h;
        const double r = o * o;
        const double v = v0 + r * (v1 + r * (0.0005208333333333333 - r * 3.1001984126984127e-6));
        const double w = w0 + r * (w1 + r * w2);
        x += v * cosTheta - w * sinTheta;
        y += w * cosTheta + v * sinTheta;
        visit(m, x, y);
        const double nextCos = cosTheta * cosTurn - sinTheta * sinTurn;
        sinTheta = sinTheta * cosTurn + cosTheta * sinTurn;
        cosTheta = nextCos;
        const double nextCosTurn = cosTurn * cosGrowth - sinTurn * sinGrowth;
        sinTurn = sinTurn * cosGrowth + cosTurn * sinGrowth;
        cosTurn = nextCosTurn;
    }
}

}  // namespace

Vec2 IntegrateSpiroChord(double k0, double k1) {
    Vec2 chord{0.0, 0.0};
    IntegrateSteps(k0, k1, [&chord](int, double x, double y) { chord = {x / 64.0, y / 64.0}; });
    return chord;
}

SpiroPoints IntegrateSpiroPoints(double k0, double k1) {
    SpiroPoints points;
    IntegrateSteps(k0, k1, [&points](int m, double x, double y) { points[m] = {x / 64.0, y / 64.0}; });
    return points;
}

double SpiroSegmentEndAngles(double k0, double k1, double chordLength, double chordAngle, SpiroEnds* ends) {
    assert(ends != nullptr);
    const Vec2 chord = IntegrateSpiroChord(k0, k1);
    const double alpha = std::atan2(chord.y, chord.x);
    const double rho = std::hypot(chord.x, chord.y);
    const double scale = rho / chordLength;
    ends->startAngle = chordAngle - alpha - k0 / 2 + k1 / 8;
    ends->endAngle = chordAngle - alpha + k0 / 2 + k1 / 8;
    ends->startCurvature = (k0 - k1 / 2) * scale;
    ends->endCurvature = (k0 + k1 / 2) * scale;
    return scale;
}

void SpiroEndJacobian(const SpiroKnot& knot, SpiroEnds* ends, SpiroEnds derivatives[2], int freeParams) {
    assert(ends != nullptr);
    assert(freeParams >= 0 && freeParams <= 2);
    const double L = knot.chordLength;
    const double phi = knot.chordAngle;
    SpiroSegmentEndAngles(knot.k0, knot.k1, L, phi, ends);
    for (int p = 0; p < freeParams; ++p) {
        SpiroEnds moved;
        if (p == 0) {
            SpiroSegmentEndAngles(knot.k0 + kJacobianStep, knot.k1, L, phi, &moved);
        } else {
            SpiroSegmentEndAngles(knot.k0, knot.k1 + kJacobianStep, L, phi, &moved);
        }
        derivatives[p].startAngle = (moved.startAngle - ends->startAngle) * kJacobianScale;
        derivatives[p].endAngle = (moved.endAngle - ends->endAngle) * kJacobianScale;
        derivatives[p].startCurvature = (moved.startCurvature - ends->startCurvature) * kJacobianScale;
        derivatives[p].endCurvature = (moved.endCurvature - ends->endCurvature) * kJacobianScale;
    }
}
