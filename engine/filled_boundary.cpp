// The boundary ramp of a filled path: a band one line interval wide along its
// outline, 128 on the outline and running linearly toward the core value on
// the n side of each chord and toward the edge value on the other, with
// rounded corners or wedges at the turns so that the band has no gaps.
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/render_layers.h"
#include "engine/stroke_sampling.h"
#include "engine/stroke_sampling_subdivide.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

constexpr double kCornerSine = 0.2588190451;  // sine of 15 degrees
constexpr double kDegenerate = 0.001;

bool Degenerate(const Bezier& b) {
    auto near = [](const Vec2& p, const Vec2& q) {
        return std::fabs(p.x - q.x) <= kDegenerate && std::fabs(p.y - q.y) <= kDegenerate;
    };
    return near(b.p0, b.p1) && near(b.p1, b.p2) && near(b.p2, b.p3);
}

// Segment i of the outline; for an open path the last one closes it with a
// straight segment back to the first anchor.
bool OutlineSegment(HostArt path, bool closed, int16_t anchors, int32_t i, Bezier& out) {
    if (closed || i < anchors - 1) {
        HostBezier cubic;
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic) != 0) return false;
        out = FromHost(cubic);
        return true;
    }
    HostSegment ends[2];
    if (suites::Path->GetAnchors(path, static_cast<int16_t>(anchors - 1), 1, &ends[0]) != 0) return false;
    if (suites::Path->GetAnchors(path, 0, 1, &ends[1]) != 0) return false;
    out = Bezier{FromHost(ends[0].p), FromHost(ends[0].p), FromHost(ends[1].p), FromHost(ends[1].p)};
    Bezier::MakeStraight(out);
    return true;
}

struct BandPiece {
    StrokeQuad quad;
    Vec2 d;
};

// The band's walk over one outline.
struct BandWalk {
    HalftoneEngine& engine;
    int32_t white;
    double core, edge;
    int32_t direction;
    double I, half, quarter;
    BandPiece previous{}, first{};
    bool started = false;
    int32_t segmentIndex = 0;
    int32_t piecesInSegment = 0;
    Vec2 V{};

    void Piece(const Bezier& piece) {
        if (piece.p3.x == piece.p0.x && piece.p3.y == piece.p0.y) return;
        Vec2 N = piece.p3;
        Vec2::Transform(N, engine.m_documentToPixel);
        const double length = Vec2::Distance(N, V);
        if (!(length > 0) || !std::isfinite(length)) return;
        const Vec2 d{(N.x - V.x) / length, (N.y - V.y) / length};
        const Vec2 n{-d.y, d.x};
        BandPiece p;
        p.d = d;
        p.quad = StrokeQuad{V,
                            {V.x + half * n.x, V.y + half * n.y},
                            {N.x + half * n.x, N.y + half * n.y},
                            {V.x - half * n.x, V.y - half * n.y},
                            {N.x - half * n.x, N.y - half * n.y},
                            d,
                            quarter, quarter, quarter, quarter,
                            0, 0};
        const double X = started ? Vec2::Cross(previous.d, d) : 0.0;
        bool corner = false;
        if (piecesInSegment == 0 && segmentIndex > 0 && X > kCornerSine) {
            FillRoundCorner(engine, V, Vec2{d.y, -d.x}, Vec2{previous.d.y, -previous.d.x}, quarter, 128, edge,
                            direction);
            corner = true;
        }
        if (IntRect::SegmentMayCross(V, N, engine.m_marginRect)) {
            if (started && !corner) Join(p, X);
            FillBoundaryQuad(engine, p.quad, I, white, 1);
        }
        if (!started) first = p;
        previous = p;
        started = true;
        ++piecesInSegment;
        V = N;
    }

    void Join(BandPiece& p, double X) {
        const bool inside = IntRect::Contains(engine.m_marginRect, V);
        if (X > 0.01 * I) {
            if (inside) FillWedge(engine, V, p.quad.B0, previous.quad.B1, quarter, 128, edge, direction);
        } else if (X > 0) {
            p.quad.B0 = previous.quad.B1;
        } else if (X < -0.01 * I) {
            if (inside) FillWedge(engine, V, previous.quad.A1, p.quad.A0, quarter, 128, core, direction);
        } else if (X < 0) {
            p.quad.A0 = previous.quad.A1;
        }
    }

    // Closes the band at the first piece's start. The wedge toward the core
    // lies on the same side, with the same values, as the wedges toward the
    // core inside the walk, and is written in the same direction.
    void Close() {
        if (!started) return;
        const Vec2 O = first.quad.P;
        const double l = Vec2::Cross(previous.d, first.d);
        if (l > kCornerSine) {
            FillRoundCorner(engine, O, Vec2{first.d.y, -first.d.x}, Vec2{previous.d.y, -previous.d.x}, quarter, 128,
                            edge, direction);
            return;
        }
        if (!IntRect::Contains(engine.m_marginRect, O)) return;
        if (l > 1e-10)
            FillWedge(engine, O, first.quad.B0, previous.quad.B1, quarter, 128, edge, direction);
        else if (l < -1e-10)
            FillWedge(engine, O, previous.quad.A1, first.quad.A0, quarter, 128, core, direction);
    }
};

}  // namespace

int32_t RenderFilledBoundary(HalftoneEngine& engine, HostArt path, int32_t white) {
    if (!PathTouchesRect(path, engine.m_documentToPixel, engine.m_marginRect)) return 0;
    int32_t closed = 0;
    int16_t anchors = 0;
    if (suites::Path->GetClosed(path, &closed) != 0 || suites::Path->GetAnchorCount(path, &anchors) != 0) return 0;
    const double I = engine.m_intervalPx;
    if (anchors < 1 || !(I > 0)) return 0;
    BandWalk walk{engine, white, white ? 0.0 : 256.0, white ? 256.0 : 0.0, white ? -1 : 1, I, I / 2, I / 4};
    const double tolerance = 1 / engine.m_pixelsPerPoint;
    Vec2 previousEnd{};
    for (int32_t i = 0; i < anchors; ++i) {
        Bezier b;
        if (!OutlineSegment(path, closed != 0, anchors, i, b)) break;
        if (i > 0) {
            b.p0 = previousEnd;
        } else {
            walk.V = b.p0;
            Vec2::Transform(walk.V, engine.m_documentToPixel);
        }
        previousEnd = b.p3;
        walk.segmentIndex = i;
        walk.piecesInSegment = 0;
        if (Degenerate(b)) continue;
        const int32_t straight = Bezier::IsStraight(b) ? 1 : 0;
        SubdivideBezier(
            engine, b, [&](const Bezier& piece) { return NeedsFlattenSplit(piece, tolerance, straight, 0) != 0; },
            [&](const Bezier& piece) { walk.Piece(piece); });
    }
    walk.Close();
    return 0;
}
