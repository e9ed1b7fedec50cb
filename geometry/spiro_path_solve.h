// Solving the knots of a whole spiro curve, before it is written: open curves
// in runs from corner to corner, closed curves around their loop.
#pragma once

#include <vector>

#include "geometry/spiro_knot.h"

// Solves knotCount knots in runs that end at each corner knot and at the last
// knot. False when a run cannot be solved.
bool SolveSpiroCornerRuns(SpiroKnot* knots, int knotCount);

// Solves the closed curve through knotCount >= 2 knots. loop receives
// knotCount + 1 knots: knot i with the parameters of the segment from it to the
// next, and a copy of knot 0 closing the curve. False when it cannot be solved.
bool SolveClosedSpiro(const SpiroKnot* knots, int knotCount, std::vector<SpiroKnot>* loop);
