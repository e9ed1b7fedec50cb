// The subdivision test and the stroke-sample flattener.
#include "engine/stroke_sampling.h"

#include <omp.h>

#include <cassert>
#include <cmath>

#include "engine/gray_image.h"
#include "engine/halftone_engine.h"
#include "engine/stroke_sampling_subdivide.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// Wave amplitudes are in millimetres and samples in points: 72 / 25.4 points per millimetre, so an
// amplitude of 2 mm and a mask value of 0.5 give an offset of about 2.83 points.
constexpr double kPointsPerMillimetre = 2.83464566929;

bool IsZero(const Vec2& v) { return v.x == 0.0 && v.y == 0.0; }
Vec2 Minus(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }

// The first non-zero of the three vectors (the last when all are zero).
Vec2 FirstNonZero(const Vec2& a, const Vec2& b, const Vec2& c) {
    if (!IsZero(a)) return a;
    if (!IsZero(b)) return b;
    return c;
}

// Moves the sample sideways by the layer's wave, sampled at its undisplaced
// position, along the left normal of its direction.
void Displace(const StrokeSamplingSetup& setup, const SampleDirection& direction, StrokeSample& s) {
    // A layer without a wave leaves every sample where it is, which is also why the all-zero
    // direction FinishSamples hands in for such layers is never read.
    if (setup.waveAmplitude == 0) return;
    const double len = direction.length;
    // A zero length (or one that is not a number) has no direction to take a normal from, so the
    // sample stays put.
    if (!(len > 0)) return;
    const Vec2 u{direction.x / len, direction.y / len};
    double off = 0.0;
    // With a zero wavelength the offset stays 0 and the sample does not move.
    if (setup.waveLength != 0)
        off = setup.mask->SampleAtPhase(s.x, s.y, setup.waveLength, setup.maskOffsetX, setup.maskOffsetY) *
              setup.waveAmplitude * kPointsPerMillimetre;
    if (!std::isfinite(off)) return;
    // The offset runs along the left normal (-u.y, u.x): a direction (3, 4) of length 5 gives u =
    // (0.6, 0.8), and an offset of 2 moves the sample by (-1.6, +1.2).
    s.x -= off * u.y;
    s.y += off * u.x;
}

void SetImageFactor(const StrokeSamplingSetup& setup, StrokeSample& s) {
    if (setup.levelNodeCount <= 0) return;
    double factor = 1.0;
    gOriginalImage.SampleDarkness(s.x, s.y, setup.levelMap, factor);
    s.imageFactor = factor;
}

StrokeSample MakeSample(const Vec2& p) { return {p.x, p.y, 0.0, 0.0, 1.0, 1.0, 1.0}; }

void AddPosition(const Vec2& p, const Vec2& u, bool waves, StrokeSampleArray& out, SampleDirectionArray& directions) {
    out.Append(MakeSample(p));
    // A direction is appended only when the layer waves, so the directions array keeps one entry
    // per sample, index for index.
    if (waves) directions.Append({u.x, u.y, 0.0});
}

void EmitPositions(const Bezier& piece, bool waves, StrokeSampleArray& out, SampleDirectionArray& directions) {
    // A piece whose end equals its start adds no sample and no direction, so it adds no
    // zero-length step to the length sums.
    if (piece.p0.x == piece.p3.x && piece.p0.y == piece.p3.y) return;
    // Only the first piece written to an empty array also gives a start sample; its direction is
    // the start tangent, falling back to the farther control points when handles sit on the
    // anchor.
    if (out.count == 0)
        AddPosition(piece.p0,
                    FirstNonZero(Minus(piece.p1, piece.p0), Minus(piece.p2, piece.p0), Minus(piece.p3, piece.p0)),
                    waves, out, directions);
    // The end direction is the end tangent p3 - p2, falling back to p3 - p1 and then to the chord
    // when the handles coincide with p3.
    AddPosition(piece.p3,
                FirstNonZero(Minus(piece.p3, piece.p2), Minus(piece.p3, piece.p1), Minus(piece.p3, piece.p0)),
                waves, out, directions);
}

}  // namespace

int32_t NeedsFlattenSplit(const Bezier& b, double tol, int32_t skip, int32_t longOnly) {
    return FlattenSplitTest(b, tol, skip, longOnly) ? 1 : 0;
}

StrokeSamplingSetup StrokeSamplingSetupOf(const HalftoneEngine& engine) {
    const LayerLineSettings& layer = engine.m_layerSettings;
    StrokeSamplingSetup setup;
    // Two pixels in points: at 4 pixels per point, tol is 0.5 points.
    setup.tol = 2.0 / engine.m_pixelsPerPoint;
    // A stroke that varies along its length (a wave, a level map, a width
    // profile with points inside the path) is sampled along straight segments.
    const bool varies =
        layer.waveAmplitude != 0 || layer.levelNodeCount > 0 || engine.m_widthProfile.m_pointsInside;
    setup.longOnly = varies ? 1 : 0;
    setup.waveAmplitude = layer.waveAmplitude;
    setup.waveLength = layer.waveLength;
    setup.levelNodeCount = layer.levelNodeCount;
    setup.levelMap = engine.m_levelMap;
    setup.mask = &engine.m_vibrationMask;
    setup.maskOffsetX = engine.m_vibrationMask.m_offsetX;
    setup.maskOffsetY = engine.m_vibrationMask.m_offsetY;
    return setup;
}

void FlattenSamplePositions(const StrokeSamplingSetup& setup, const Bezier& b, Bezier* stack, StrokeSampleArray& out,
                            SampleDirectionArray& directions) {
    const bool waves = SamplesWave(setup);
    assert(!waves || directions.count == out.count);
    // Straightness is judged once for the whole segment, not for each piece. Take a straight
    // segment of 10 points with tol 0.5 and longOnly set: each halving gives chords of 5, 2.5,
    // 1.25, 0.625 and 0.3125 points. That is 5 halvings and 32 samples. A straight segment of a
    // stroke that does not vary is never cut, and gives one sample.
    const int32_t straight = Bezier::IsStraight(b) ? 1 : 0;
    const double tol = setup.tol;
    const int32_t longOnly = setup.longOnly;
    SubdivideBezier(
        stack, b, [&](const Bezier& piece) { return FlattenSplitTest(piece, tol, straight, longOnly); },
        [&](const Bezier& piece) { EmitPositions(piece, waves, out, directions); });
}

void ReadDirectionLengths(SampleDirectionArray& directions, int32_t from) {
    // The host is called here, so this step cannot run inside a parallel region.
    assert(!omp_in_parallel());
    for (int32_t i = from; i < directions.count; ++i) {
        SampleDirection& d = directions.items[i];
        d.length = suites::RealMath->VectorLength(d.x, d.y);
    }
}

void FinishSamples(const StrokeSamplingSetup& setup, const SampleDirectionArray& directions, int32_t from,
                   StrokeSampleArray& out) {
    const bool waves = SamplesWave(setup);
    const SampleDirection none{0.0, 0.0, 0.0};
    for (int32_t i = from; i < out.count; ++i) {
        StrokeSample& s = out.items[i];
        const SampleDirection& direction = waves ? directions.items[i] : none;
        // Only the very first sample of the array is left unmeasured; samples appended to a
        // non-empty array measure from its last one.
        if (i == 0) {  // the start sample
            Displace(setup, direction, s);
            SetImageFactor(setup, s);
            continue;
        }
        const StrokeSample& previous = out.items[i - 1];
        const Vec2 before{previous.x, previous.y};
        // Both sums measure from the previous sample as it stands, already moved by the wave: the
        // chord sum to this sample before its own move, the displaced sum after it.
        s.chordLength = previous.chordLength + Vec2::Distance(before, Vec2{s.x, s.y});
        Displace(setup, direction, s);
        s.displacedLength = previous.displacedLength + Vec2::Distance(before, Vec2{s.x, s.y});
        SetImageFactor(setup, s);
    }
}

void FlattenBezierSamples(HalftoneEngine& engine, const Bezier& b, StrokeSampleArray& out) {
    const StrokeSamplingSetup setup = StrokeSamplingSetupOf(engine);
    SampleDirectionArray& directions = engine.m_sampleDirections;
    const int32_t from = out.count;
    // Directions are kept to the samples already in the array, so new ones land at the same
    // indices as their samples; a layer without a wave keeps none.
    directions.Resize(SamplesWave(setup) ? from : 0);
    BezierArray& stack = engine.m_bezierStack;
    if (stack.capacity < kFlattenStackDepth) stack.Resize(kFlattenStackDepth);
    FlattenSamplePositions(setup, b, stack.items, out, directions);
    // The stack is indexed through items, so its count is only reset, never used.
    stack.count = 0;
    // The lengths must be in place before FinishSamples, which divides by them in Displace.
    if (SamplesWave(setup)) ReadDirectionLengths(directions, from);
    FinishSamples(setup, directions, from, out);
}
