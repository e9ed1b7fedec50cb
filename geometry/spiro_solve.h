// Solving a run of spiro knots: from one corner (or curve end) to the next.
// A run of two knots is a straight line, three knots follow the circle through
// them, and longer runs are solved by Newton's method for the curvature
// parameters of their segments, with one free parameter (k0) in each end
// segment and two (k0, k1) in every inner one.
#pragma once

#include "geometry/linear_system.h"
#include "geometry/spiro_knot.h"
#include "geometry/spiro_segment.h"

// Results of SolveSpiroRun and SolveSpiroNewtonRun.
constexpr int kSpiroSolvedDirectly = 0;  // by a closed form: a line, an arc
constexpr int kSpiroSolvedByNewton = 1;
// The run could not be solved: no knots, a coordinate or chord that is not
// finite, a singular Newton system or a parameter that stopped being finite.
// The run's segments are then straight or keep their last finite parameters.
constexpr int kSpiroSolveFailed = -1;

// For each of the segmentCount segments: straight (k0 = k1 = 0) on the chord
// from its knot to the next, whose length and angle it records.
void InitSpiroChords(SpiroKnot* knots, int segmentCount);

// Twice the signed angle at third from p - third to q - third, the angle
// first limited to -3.1415 .. 3.14: the turning of the arc from p to q on the
// circle through the three points.
double SpiroSubtendedBend(const Vec2& p, const Vec2& q, const Vec2& third);

struct SpiroNewtonResult {
    double meanSquaredResidual;  // the last accepted residual norm over N
    int passes;
    bool failed;
};

// Newton iteration for the free parameters of segmentCount segments, with
// variableCount unknowns in the given system (at most 11 passes). The chords
// and the free parameter counts must be set.
SpiroNewtonResult SpiroNewtonSolve(SpiroKnot* knots, int segmentCount, int variableCount, LinearSystem& system);

// Sets up and runs the Newton iteration for a run of knotCount >= 3 knots.
int SolveSpiroNewtonRun(SpiroKnot* knots, int knotCount);

// Solves a run of knotCount knots. Where knots repeat in a row, the
// zero-length segments between them stay straight and the curve is solved
// through the distinct knots. One knot has no segment: nothing is written.
int SolveSpiroRun(SpiroKnot* knots, int knotCount);
