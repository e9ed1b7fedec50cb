// Points on solved spiro segments, at a fraction of a segment's length.
#pragma once

#include "geometry/spiro_knot.h"
#include "geometry/vec2.h"

// The point at fraction t (limited to 0 .. 1) of the length of segment
// (k0, k1) from start to end: start at 0 and end at 1 exactly; on a straight
// segment, or one that cannot be laid between its ends (a full loop), the
// point on the line between them; else the spiral's point, to within the
// accuracy of a cubic over one of its 64 integration steps.
Vec2 SpiroSegmentPoint(double k0, double k1, const Vec2& start, const Vec2& end, double t);

// Solves all knotCount knots as one run and evaluates its segment at t. Answers
// the SolveSpiroRun result, and kSpiroSolveFailed without touching x and y
// when the run cannot be solved, segment names none of its segments or t is
// not a number.
int SpiroPointAt(SpiroKnot* knots, int knotCount, int segment, double t, double* x, double* y);
