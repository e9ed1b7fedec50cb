// A stroke range once its segments are read: everything its samples, quads
// and joins need, without the host. While the rasterizer records, the walk
// hands each range of a plain stroke to the primitive list, which samples the
// ranges and turns them into primitives in parallel once the walk is done, each
// at its place in the drawing order (the host's lengths of the samples' wave
// directions are read in between, on the calling thread). Outside a recording
// (and where the caller wants the range's ends back) the range is sampled and
// drawn at once on the engine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stroke_samples.h"
#include "engine/stroke_sampling.h"
#include "engine/stroke_width_profile.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"

class PrimitiveSink;

// The range's own numbers and the engine's the drawing reads.
struct StrokeRangeSetup {
    double arcStart = 0, arcEnd = 0;  // arc positions of the range's ends
    int32_t whole = 1;                // the whole path
    int32_t closed = 0;
    int32_t startsInside = 0;         // the range starts after the path's start
    int32_t endsInside = 0;           // and ends before its end
    Vec2 startTangent{0, 0}, endTangent{0, 0};
    int32_t sides = 0, white = 0, startCapZone = 0, endCapZone = 0;
    double pixelsPerPoint = 0;
    double intervalPx = 0;
    Matrix documentToPixel{};
    IntRect marginRect{};
};

// Arc positions, half-widths in pixels and pixel positions of the samples.
void PrepareStrokeSamples(StrokeSampleArray& samples, const StrokeWidthProfile& profile,
                          const StrokeRangeSetup& setup);
// The quads and joins of prepared samples, in drawing order, into the sink.
// The samples are only read: a second call gives the same primitives. False
// when no quad was drawn.
bool DrawStrokeSamples(const StrokeSampleArray& samples, const StrokeWidthProfile& profile,
                       const StrokeRangeSetup& setup, PrimitiveSink& sink);

// A sampled range waiting in the primitive list, with the list's bookkeeping.
struct StrokeRangeJob {
    BezierArray segments;  // the range's segments, cut to its ends (document points)
    StrokeSamplingSetup sampling;
    double levelMap[256];  // the layer's, when sampling reads it
    SampleDirectionArray directions;
    StrokeSampleArray samples;
    StrokeWidthProfile profile;
    StrokeRangeSetup setup;
    size_t at = 0;       // primitives recorded before it
    int32_t state = 0;   // its drawing state in the list
    size_t count = 0;    // primitives it records
    size_t first = 0;    // the place of its first primitive once recorded
};

// Steps 1 and 3 of sampling a job's segments (stroke_sampling.h); step 2, the
// host's lengths of the directions, comes between them when the layer waves.
void SampleJobPositions(StrokeRangeJob& job);
void FinishJobSamples(StrokeRangeJob& job);
