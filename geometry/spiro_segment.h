// The mathematics of one Euler-spiral segment: its chord, its sampled points,
// the tangent angles and curvatures at its ends, and their derivatives with
// respect to the segment's parameters.
#pragma once

#include <array>

#include "geometry/spiro_knot.h"
#include "geometry/vec2.h"

// The integration takes this many steps over the unit-length segment.
constexpr int kSpiroSteps = 64;

// Cumulative positions after each integration step, in the frame of the
// unit-length segment that starts at the origin; the last is the chord.
using SpiroPoints = std::array<Vec2, kSpiroSteps>;

// Tangent angles (radians) and curvatures at the two ends of a segment.
struct SpiroEnds {
    double startAngle;
    double endAngle;
    double startCurvature;
    double endCurvature;
};

// The chord vector of the unit-length spiral segment (k0, k1).
Vec2 IntegrateSpiroChord(double k0, double k1);

// The 64 cumulative positions along the unit-length segment (k0, k1).
SpiroPoints IntegrateSpiroPoints(double k0, double k1);

// The ends of segment (k0, k1) laid along a chord of the given length and
// angle. Answers the scale rho / L, rho being the length of the unit chord.
double SpiroSegmentEndAngles(double k0, double k1, double chordLength, double chordAngle, SpiroEnds* ends);

// The ends of the knot's segment and their derivatives with respect to each of
// its first freeParams parameters (k0, then k1), by forward differences.
void SpiroEndJacobian(const SpiroKnot& knot, SpiroEnds* ends, SpiroEnds derivatives[2], int freeParams);
