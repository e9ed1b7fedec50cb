// The subdivision test and the stroke-sample flattener.
#include "engine/stroke_sampling.h"

#include <cmath>

#include "engine/gray_image.h"
#include "engine/halftone_engine.h"
#include "engine/stroke_sampling_subdivide.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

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
// position, along the left normal of direction u.
void Displace(const HalftoneEngine& engine, Vec2 u, StrokeSample& s) {
    const LayerLineSettings& layer = engine.m_layerSettings;
    if (layer.waveAmplitude == 0) return;
    const double len = suites::RealMath->VectorLength(u.x, u.y);
    if (!(len > 0)) return;
    u = {u.x / len, u.y / len};
    double off = 0.0;
    if (layer.waveLength != 0)
        off = engine.m_vibrationMask.Sample(s.x, s.y, layer.waveLength) * layer.waveAmplitude * kPointsPerMillimetre;
    if (!std::isfinite(off)) return;
    s.x -= off * u.y;
    s.y += off * u.x;
}

void SetImageFactor(const HalftoneEngine& engine, StrokeSample& s) {
    if (engine.m_layerSettings.levelNodeCount <= 0) return;
    double factor = 1.0;
    gOriginalImage.SampleDarkness(s.x, s.y, engine.m_levelMap, factor);
    s.imageFactor = factor;
}

StrokeSample MakeSample(const Vec2& p) { return {p.x, p.y, 0.0, 0.0, 1.0, 1.0, 1.0}; }

void EmitSamples(const HalftoneEngine& engine, const Bezier& piece, StrokeSampleArray& out) {
    if (piece.p0.x == piece.p3.x && piece.p0.y == piece.p3.y) return;
    if (out.count == 0) {
        StrokeSample start = MakeSample(piece.p0);
        const Vec2 u = FirstNonZero(Minus(piece.p1, piece.p0), Minus(piece.p2, piece.p0), Minus(piece.p3, piece.p0));
        Displace(engine, u, start);
        SetImageFactor(engine, start);
        out.Append(start);
    }
    const StrokeSample& previous = out[out.count - 1];
    const Vec2 before{previous.x, previous.y};
    StrokeSample end = MakeSample(piece.p3);
    end.chordLength = previous.chordLength + Vec2::Distance(before, piece.p3);
    const Vec2 u = FirstNonZero(Minus(piece.p3, piece.p2), Minus(piece.p3, piece.p1), Minus(piece.p3, piece.p0));
    Displace(engine, u, end);
    end.displacedLength = previous.displacedLength + Vec2::Distance(before, Vec2{end.x, end.y});
    SetImageFactor(engine, end);
    out.Append(end);
}

}  // namespace

int32_t NeedsFlattenSplit(const Bezier& b, double tol, int32_t skip, int32_t longOnly) {
    return FlattenSplitTest(b, tol, skip, longOnly) ? 1 : 0;
}

void FlattenBezierSamples(HalftoneEngine& engine, const Bezier& b, StrokeSampleArray& out) {
    const int32_t straight = Bezier::IsStraight(b) ? 1 : 0;
    const double tol = 2.0 / engine.m_pixelsPerPoint;
    const LayerLineSettings& layer = engine.m_layerSettings;
    const int32_t longOnly = layer.waveAmplitude != 0 || layer.levelNodeCount > 0 ? 1 : 0;
    SubdivideBezier(
        engine, b, [&](const Bezier& piece) { return FlattenSplitTest(piece, tol, straight, longOnly); },
        [&](const Bezier& piece) { EmitSamples(engine, piece, out); });
}
