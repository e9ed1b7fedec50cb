// Rendering solved spiro segments into a sink: each Euler-spiral segment as
// one or more cubics whose handles follow the spiral's tangents.
#pragma once

#include "geometry/spiro_knot.h"
#include "geometry/spiro_path_sink.h"
#include "geometry/vec2.h"

// A segment is written as at most this many cubics, each spanning at least one
// of its 64 integration steps.
constexpr int kSpiroMaxCubicsPerSegment = 64;

// Writes segment (k0, k1) from start to end: nothing when the ends coincide, a
// line for a straight segment, else ceil(|k0| + |k1| / 2) cubics (at least one,
// at most kSpiroMaxCubicsPerSegment) ending at sample points of the spiral. A
// segment that cannot be laid between its ends (a full loop) is written as a
// line, so that no coordinate it cannot hold reaches the sink.
void SpiroSegmentToCubics(double k0, double k1, const Vec2& start, const Vec2& end, SpiroPathSink& sink);

// Segments first .. end - 1 of solved knots: the sink begins at knot first, and
// after each segment notes the knot it reached.
void RenderSpiroSegments(const SpiroKnot* knots, int first, int end, SpiroPathSink& sink);

// Solves the run of knotCount knots, then renders its segments first .. end - 1.
// Answers the SolveSpiroRun result; a run that could not be solved
// (kSpiroSolveFailed) is not rendered.
int SolveAndRenderSpiroRun(SpiroKnot* knots, int knotCount, int first, int end, SpiroPathSink& sink);
