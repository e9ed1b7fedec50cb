// Drawing a range of a stroked path: its samples become quads with round joins
// at the turns, a join where a closed path meets itself, and joins toward the
// true path tangent where a partial range begins or ends mid-path.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "document/white_color.h"
#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"
#include "engine/stroke_range_job.h"
#include "engine/stroke_renderer.h"
#include "engine/stroke_sampling.h"
#include "engine/stroke_sampling_subdivide.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

constexpr double kEndTurn = 1e-10;

struct RangeBounds {
    int32_t s0 = 0, s1 = 0;
    double t0 = 0, t1 = 1;
    double arcStart = 0, arcEnd = 0;
    int32_t whole = 1;
};

Vec2 Minus(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
Vec2 Plus(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Scaled(const Vec2& v, double k) { return {v.x * k, v.y * k}; }
Vec2 PositionOf(const StrokeSample& s) { return {s.x, s.y}; }

// v / |v|; a vector without length becomes (1, 0).
Vec2 Unit(Vec2 v) {
    Vec2::Normalize(v);
    return v;
}

// The unit tangent at the start (or end) of B, in pixel directions (y down).
Vec2 EndTangent(const Bezier& b, bool atEnd) {
    Vec2 t;
    Bezier::TangentAt(b, atEnd ? 1.0 : 0.0, t);
    return Vec2{t.x, -t.y};
}

bool Degenerate(const Bezier& b) {
    auto near = [](const Vec2& p, const Vec2& q) { return std::fabs(p.x - q.x) <= 0.001 && std::fabs(p.y - q.y) <= 0.001; };
    return near(b.p0, b.p1) && near(b.p1, b.p2) && near(b.p2, b.p3);
}

// Length fraction of a position times the profile's length; 0 when the host
// cannot say.
double ArcAt(HostArt path, int32_t segment, double t, double L) {
    double fraction = 0.0;
    if (suites::Path->GetFractionAtPosition(path, static_cast<int16_t>(segment), t, &fraction, 0, 0) != 0) return 0.0;
    return L * fraction;
}

// Reads the range's segments, cut to its ends (document points), and hands
// each one that is not a point to `use`; start and end tangents in pixel
// directions (y down).
template <class Use>
HostErr ReadRangeSegments(HostArt path, const RangeBounds& r, Vec2& startTangent, Vec2& endTangent, Use use) {
    for (int32_t i = r.s0; i <= r.s1; ++i) {
        HostBezier cubic;
        if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic)) return err;
        Bezier b = FromHost(cubic);
        if (i == r.s0 && i == r.s1 && r.t1 < 1)
            Bezier::KeepBetween(b, r.t0, r.t1);
        else if (i == r.s0)
            Bezier::KeepAfter(b, r.t0);
        else if (i == r.s1 && r.t1 < 1)
            Bezier::KeepBefore(b, r.t1);
        if (i == r.s0) startTangent = EndTangent(b, false);
        if (i == r.s1) endTangent = EndTangent(b, true);
        if (!Degenerate(b)) use(b);
    }
    return 0;
}

StrokeQuad MakeQuad(const StrokeSample& P, const StrokeSample& Q, const Vec2& d) {
    const Vec2 n{-d.y, d.x};
    const Vec2 p = PositionOf(P), q = PositionOf(Q);
    StrokeQuad quad;
    quad.P = p;
    quad.A0 = Plus(p, Scaled(n, 2 * P.rightHalfWidth));
    quad.A1 = Plus(q, Scaled(n, 2 * Q.rightHalfWidth));
    quad.B0 = Minus(p, Scaled(n, 2 * P.leftHalfWidth));
    quad.B1 = Minus(q, Scaled(n, 2 * Q.leftHalfWidth));
    quad.d = d;
    quad.wA0 = P.rightHalfWidth;
    quad.wB0 = P.leftHalfWidth;
    quad.wA1 = Q.rightHalfWidth;
    quad.wB1 = Q.leftHalfWidth;
    quad.arc0 = P.chordLength;
    quad.arc1 = Q.chordLength;
    return quad;
}

struct QuadChain {
    StrokeQuad previous{}, first{}, last{};
    bool drawnAny = false, hasPrevious = false, hasFirst = false, hasLast = false;
};

// What drawing prepared samples reads, and where its primitives go.
struct RangeDrawing {
    const StrokeSampleArray& samples;
    const StrokeWidthProfile& profile;
    const StrokeRangeSetup& setup;
    PrimitiveSink& sink;

    void RoundJoin(Vec2 O, Vec2 A, Vec2 B, double r, int32_t white) const {
        sink.PutMade([&](Primitive& p) { MakeRoundJoin(p, O, A, B, r, 0, white); });
    }
};

// The turn from the previous quad at P: a round join on the outer side above
// a sine of 1/I, a shared corner below it. A turn back (the two directions
// more than a right angle apart) always gets the round join: its sine is as
// small as a slight bend's, and a shared corner there would twist the quad.
void JoinWithPrevious(const RangeDrawing& g, const StrokeSample& P, StrokeQuad& quad, const StrokeQuad& previous) {
    const double s = Vec2::Cross(previous.d, quad.d);
    const double tf = g.profile.TaperFactor(P.chordLength);
    const double limit = 1.0 / g.setup.intervalPx;
    const Vec2 O = PositionOf(P);
    const bool turnsBack = Vec2::Dot(previous.d, quad.d) < 0;
    if (s > limit || (turnsBack && s > 0))
        g.RoundJoin(O, quad.B0, previous.B1, tf * P.leftHalfWidth, g.setup.white);
    else if (s > 0)
        quad.B0 = previous.B1;
    else if (s < -limit || (turnsBack && s < 0))
        g.RoundJoin(O, previous.A1, quad.A0, tf * P.rightHalfWidth, g.setup.white);
    else if (s < 0)
        quad.A0 = previous.A1;
}

void DrawQuad(const RangeDrawing& g, const StrokeSample& P, const StrokeSample& Q, const StrokeQuad& quad) {
    const StrokeWidthProfile& profile = g.profile;
    const int32_t white = g.setup.white;
    const bool startZone = profile.m_startTaper > P.chordLength;
    const bool endZone = Q.chordLength > profile.m_pathLength - profile.m_endTaper;
    if (!startZone && !endZone && P.leftHalfWidth == Q.leftHalfWidth && P.rightHalfWidth == Q.rightHalfWidth &&
        P.leftHalfWidth == P.rightHalfWidth) {
        g.sink.PutMade([&](Primitive& p) { MakeBoundaryQuad(p, quad, P.leftHalfWidth, white, 0); });
    } else {
        const int32_t capZone = (g.setup.startCapZone && startZone) || (g.setup.endCapZone && endZone) ? 1 : 0;
        g.sink.PutMade([&](Primitive& p) { MakeStrokeQuad(p, quad, 0, white, capZone); });
    }
}

void DrawQuads(const RangeDrawing& g, QuadChain& chain) {
    const StrokeSampleArray& samples = g.samples;
    const IntRect& margin = g.setup.marginRect;
    const int32_t n = samples.count;
    for (int32_t i = 1; i < n; ++i) {
        const StrokeSample& P = samples[i - 1];
        const StrokeSample& Q = samples[i];
        const Vec2 p = PositionOf(P), q = PositionOf(Q);
        if (!(P.leftHalfWidth + P.rightHalfWidth + Q.leftHalfWidth + Q.rightHalfWidth > 0)) continue;
        // Samples that coincide give no direction: the pair is passed over.
        const double len = (Q.displacedLength - P.displacedLength) * g.setup.pixelsPerPoint;
        if (!(len > 0) || !std::isfinite(len)) continue;
        const Vec2 d = Scaled(Minus(q, p), 1.0 / len);
        StrokeQuad quad = MakeQuad(P, Q, d);
        // A quad away from the rectangle is not drawn, but the next one still
        // joins it: a shared corner moves the whole edge of a long quad, so the
        // join must not depend on where the rectangle of this render lies.
        if (!IntRect::SegmentMayCross(p, q, margin)) {
            chain.previous = quad;
            chain.hasPrevious = true;
            continue;
        }
        if (chain.hasPrevious && P.leftHalfWidth + P.rightHalfWidth > 0) JoinWithPrevious(g, P, quad, chain.previous);
        DrawQuad(g, P, Q, quad);
        chain.previous = quad;
        chain.hasPrevious = chain.drawnAny = true;
        if (i == 1) chain.first = quad, chain.hasFirst = true;
        if (i == n - 1) chain.last = quad, chain.hasLast = true;
    }
}

// Where a closed path's last quad meets its first, however small the turn.
void CloseJoin(const RangeDrawing& g, const QuadChain& chain) {
    if (!chain.hasFirst || !chain.hasLast || !IntRect::Contains(g.setup.marginRect, chain.first.P)) return;
    const StrokeQuad& first = chain.first;
    const StrokeQuad& last = chain.last;
    const double s = Vec2::Cross(last.d, first.d);
    const double tf = g.profile.TaperFactor(first.arc0);
    if (s > 0 && first.wB0 > 0)
        g.RoundJoin(first.P, first.B0, last.B1, first.wB0 * tf, g.setup.white);
    else if (s < 0 && first.wA0 > 0)
        g.RoundJoin(first.P, last.A1, first.A0, first.wA0 * tf, g.setup.white);
}

// How far a range end's join reaches along the true tangent's normal.
double EndReach(const RangeDrawing& g, double w) {
    return w >= g.setup.intervalPx / 2 ? g.setup.intervalPx : 2 * w;
}

void StartJoin(const RangeDrawing& g, const QuadChain& chain) {
    const Vec2& t = g.setup.startTangent;
    const StrokeSample& S = g.samples[0];
    const Vec2 O = PositionOf(S);
    const double s = Vec2::Cross(t, chain.first.d);
    const double tf = g.profile.TaperFactor(S.chordLength);
    if (s > kEndTurn && S.leftHalfWidth > 0) {
        const Vec2 E = Plus(O, Scaled(Vec2{t.y, -t.x}, EndReach(g, S.leftHalfWidth)));
        g.RoundJoin(O, chain.first.B0, E, S.leftHalfWidth * tf, g.setup.white);
    } else if (s < -kEndTurn && S.rightHalfWidth > 0) {
        const Vec2 E = Plus(O, Scaled(Vec2{-t.y, t.x}, EndReach(g, S.rightHalfWidth)));
        g.RoundJoin(O, E, chain.first.A0, S.rightHalfWidth * tf, g.setup.white);
    }
}

void EndJoin(const RangeDrawing& g, const QuadChain& chain) {
    const Vec2& t = g.setup.endTangent;
    const StrokeSample& S = g.samples[g.samples.count - 1];
    const Vec2 O = PositionOf(S);
    const double s = Vec2::Cross(chain.last.d, t);
    const double tf = g.profile.TaperFactor(S.chordLength);
    if (s > kEndTurn && S.leftHalfWidth > 0) {
        const Vec2 E = Plus(O, Scaled(Vec2{t.y, -t.x}, EndReach(g, S.leftHalfWidth)));
        g.RoundJoin(O, E, chain.last.B1, S.leftHalfWidth * tf, g.setup.white);
    } else if (s < -kEndTurn && S.rightHalfWidth > 0) {
        const Vec2 E = Plus(O, Scaled(Vec2{-t.y, t.x}, EndReach(g, S.rightHalfWidth)));
        g.RoundJoin(O, chain.last.A1, E, S.rightHalfWidth * tf, g.setup.white);
    }
}

void WriteEnds(const StrokeSampleArray& samples, PieceEnds& ends) {
    const int32_t n = samples.count;
    const Vec2 s0 = PositionOf(samples[0]), s1 = PositionOf(samples[1]);
    const Vec2 sn = PositionOf(samples[n - 1]), sm = PositionOf(samples[n - 2]);
    ends = {s0, Unit(Minus(s1, s0)), sn, Unit(Minus(sn, sm))};
}

}  // namespace

void PrepareStrokeSamples(StrokeSampleArray& samples, const StrokeWidthProfile& profile,
                          const StrokeRangeSetup& setup) {
    const double total = samples[samples.count - 1].chordLength;
    const double span = setup.arcEnd - setup.arcStart;
    const double scale = 10.0 * setup.pixelsPerPoint;
    for (int32_t i = 0; i < samples.count; ++i) {
        StrokeSample& s = samples[i];
        s.chordLength = (total > 0 ? span * s.chordLength / total : 0.0) + setup.arcStart;
        double left = 0.0, right = 0.0;
        profile.HalfWidthsAtLength(s.chordLength, left, right);
        s.leftHalfWidth = (setup.sides & kStrokeSideLeft) ? left * scale * s.imageFactor : 0.0;
        s.rightHalfWidth = (setup.sides & kStrokeSideRight) ? right * scale * s.imageFactor : 0.0;
        // A width that is not a number draws nothing rather than NaN pixels.
        if (!std::isfinite(s.leftHalfWidth)) s.leftHalfWidth = 0.0;
        if (!std::isfinite(s.rightHalfWidth)) s.rightHalfWidth = 0.0;
        Vec2 p{s.x, s.y};
        Vec2::Transform(p, setup.documentToPixel);
        s.x = p.x;
        s.y = p.y;
    }
}

bool DrawStrokeSamples(const StrokeSampleArray& samples, const StrokeWidthProfile& profile,
                       const StrokeRangeSetup& setup, PrimitiveSink& sink) {
    const RangeDrawing g{samples, profile, setup, sink};
    QuadChain chain;
    DrawQuads(g, chain);
    if (!chain.drawnAny) return false;
    if (setup.whole && setup.closed) CloseJoin(g, chain);
    if (!setup.whole) {
        if (setup.startsInside && chain.hasFirst && IntRect::Contains(setup.marginRect, chain.first.P))
            StartJoin(g, chain);
        if (setup.endsInside && chain.hasLast && IntRect::Contains(setup.marginRect, chain.last.P))
            EndJoin(g, chain);
    }
    return true;
}

int32_t RenderStrokeRange(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, int32_t sides,
                          double from, double to, int32_t startCapZone, int32_t endCapZone, PieceEnds* ends) {
    if (std::isnan(from) || std::isnan(to)) return 0;
    int16_t anchors = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0 || suites::Path->GetClosed(path, &closed) != 0) return 0;
    const int32_t nb = closed ? anchors : anchors - 1;
    if (nb <= 0) return 0;
    const double L = engine.m_widthProfile.m_pathLength;
    RangeBounds r;
    r.s1 = nb - 1;
    r.arcEnd = L;
    if (from > 0) {
        if (from >= nb) return 0;
        r.whole = 0;
        r.s0 = static_cast<int32_t>(std::floor(from));
        r.t0 = from - r.s0;
        r.arcStart = ArcAt(path, r.s0, r.t0, L);
    }
    if (to < nb) {
        if (to <= 0) return 0;
        r.whole = 0;
        r.s1 = static_cast<int32_t>(std::ceil(to)) - 1;
        r.t1 = to - r.s1;
        r.arcEnd = ArcAt(path, r.s1, r.t1, L);
    }
    StrokeRangeSetup setup;
    setup.white = IsWhiteColor(style.strokeColor) ? 1 : 0;
    setup.arcStart = r.arcStart;
    setup.arcEnd = r.arcEnd;
    setup.whole = r.whole;
    setup.closed = closed;
    setup.startsInside = from > 0 ? 1 : 0;
    setup.endsInside = to < nb ? 1 : 0;
    setup.sides = sides;
    setup.startCapZone = startCapZone;
    setup.endCapZone = endCapZone;
    setup.pixelsPerPoint = engine.m_pixelsPerPoint;
    setup.intervalPx = engine.m_intervalPx;
    setup.documentToPixel = engine.m_documentToPixel;
    // Quads and joins are drawn where they may reach the clip rectangle.
    setup.marginRect = engine.ReachedBy(path, engine.m_marginRect);

    // While the rasterizer records, only the segments are read now: the range
    // is sampled and drawn once the walk is done, side by side with the others.
    if (engine.m_primitives && !ends) {
        StrokeRangeJob& job = engine.m_primitives->DeferStrokeRange(engine);
        job.segments.count = 0;
        const HostErr err = ReadRangeSegments(path, r, setup.startTangent, setup.endTangent,
                                              [&](const Bezier& b) { job.segments.Append(b); });
        if (err != 0) job.segments.count = 0;  // a range that cannot be read draws nothing
        job.sampling = StrokeSamplingSetupOf(engine);
        if (job.sampling.levelNodeCount > 0) {
            std::copy(std::begin(engine.m_levelMap), std::end(engine.m_levelMap), job.levelMap);
            job.sampling.levelMap = job.levelMap;
        }
        StrokeWidthProfile::Copy(engine.m_widthProfile, job.profile);
        job.setup = setup;
        return 0;
    }
    StrokeSampleArray& samples = engine.m_strokeSamples;
    samples.Clear();
    if (ReadRangeSegments(path, r, setup.startTangent, setup.endTangent,
                          [&](const Bezier& b) { FlattenBezierSamples(engine, b, samples); }) != 0)
        return 0;
    if (samples.count < 2) return 0;
    PrepareStrokeSamples(samples, engine.m_widthProfile, setup);
    PrimitiveSink sink(engine);
    if (!DrawStrokeSamples(samples, engine.m_widthProfile, setup, sink)) return 0;
    if (!closed && ends) WriteEnds(samples, *ends);
    return 0;
}

void SampleJobPositions(StrokeRangeJob& job) {
    Bezier stack[kFlattenStackDepth];
    job.samples.Clear();
    job.directions.count = 0;
    for (int32_t i = 0; i < job.segments.count; ++i)
        FlattenSamplePositions(job.sampling, job.segments[i], stack, job.samples, job.directions);
}

void FinishJobSamples(StrokeRangeJob& job) { FinishSamples(job.sampling, job.directions, 0, job.samples); }
