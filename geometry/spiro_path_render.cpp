// Rendering the segments of a solved run, one after the other, into a sink.
#include <cassert>

#include "geometry/spiro_path_render.h"
#include "geometry/spiro_solve.h"

namespace {

Vec2 KnotPoint(const SpiroKnot& knot) {
    return {knot.x, knot.y};
}

}  // namespace

void RenderSpiroSegments(const SpiroKnot* knots, int first, int end, SpiroPathSink& sink) {
    assert(knots != nullptr || first >= end);
    for (int i = first; i < end; ++i) {
        // The path begins only once. Each later segment continues from where the one before it
        // ended.
        if (i == first) {
            sink.BeginPath(knots[i].x, knots[i].y);
        }
        SpiroSegmentToCubics(knots[i].k0, knots[i].k1, KnotPoint(knots[i]), KnotPoint(knots[i + 1]), sink);
        // Noted even when the segment wrote nothing because its ends coincide, so coinciding knots
        // share an anchor.
        sink.NoteKnot();
    }
}

int SolveAndRenderSpiroRun(SpiroKnot* knots, int knotCount, int first, int end, SpiroPathSink& sink) {
    // end < knotCount because segment i also reads knot i + 1.
    assert(first >= end || (first >= 0 && end < knotCount));
    const int result = SolveSpiroRun(knots, knotCount);
    if (result != kSpiroSolveFailed) {
        RenderSpiroSegments(knots, first, end, sink);
    }
    return result;
}
