// Dash pieces and dash groups: a piece is a straight bar tapering toward its
// ends; a group draws its pieces and solid stretches joined by bridging quads,
// its two outer pieces lengthened by their piece factor.
#include <cmath>
#include <limits>

#include "document/cap_token.h"
#include "document/name_tags.h"
#include "document/white_color.h"
#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/render_layers.h"
#include "engine/stroke_sampling.h"
#include "shell/suites.h"

namespace {

// Points in one millimetre (72 / 25.4); turns the layer's wave amplitude into points before pixels
// per point turns it into pixels.
constexpr double kPointsPerMillimetre = 2.83464566929;
constexpr double kWholePathTo = 65535.0;
constexpr int32_t kFlat = 1;
constexpr int32_t kBothSides = 3;

// A null art or a failed type query counts as no path, which is what ends the walk over a group's
// members.
bool IsPath(HostArt art) {
    int16_t type = 0;
    return art && suites::Art->GetArtType(art, &type) == 0 && type == kHostArtPath;
}

// p moved by f times v; v need not be a unit vector, so Along(P1, P0 - P1, 1.5) lands half the
// piece's length beyond P0.
Vec2 Along(const Vec2& p, const Vec2& v, double f) { return Vec2{p.x + v.x * f, p.y + v.y * f}; }

// The quad that lengthens an outer piece from A to B (direction u), of
// half-width hw on both sides.
void FillLengthening(HalftoneEngine& engine, Vec2 A, Vec2 B, Vec2 u, double hw, int32_t white) {
    // The corners lie 2 x hw off the axis on each side while the four widths hold hw, the same
    // doubling RenderJoinedPiece uses.
    const Vec2 n{-u.y, u.x};
    StrokeQuad quad{};
    quad.P = A;
    quad.A0 = Along(A, n, 2 * hw);
    quad.A1 = Along(B, n, 2 * hw);
    quad.B1 = Along(B, n, -2 * hw);
    quad.B0 = Along(A, n, -2 * hw);
    quad.d = u;
    quad.wA0 = quad.wB0 = quad.wA1 = quad.wB1 = hw;
    quad.arc0 = 0;
    quad.arc1 = Vec2::Distance(A, B) / engine.m_pixelsPerPoint;
    FillStrokeQuad(engine, quad, kFlat, white, 0);
}

// An open path member of a group: caps from its token, else the layer's.
void MemberCaps(const HalftoneEngine& engine, HostArt path, CapEnd& head, CapEnd& tail) {
    head = tail = CapEnd{};
    int32_t closed = 0;
    // Only an open path whose closed query succeeds reads its token; a failed read clears both
    // ends again, and a closed path keeps empty ends.
    if (suites::Path->GetClosed(path, &closed) == 0 && !closed && ReadCapToken(path, head, tail) != 0)
        head = tail = CapEnd{};
    const LayerLineSettings& layer = engine.m_layerSettings;
    if (head.shape == kCapNone) head = CapEnd{layer.headCapShape, layer.headCapLength};
    if (tail.shape == kCapNone) tail = CapEnd{layer.tailCapShape, layer.tailCapLength};
}

}  // namespace

int32_t RenderDashPiece(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, PieceEnds* ends) {
    HostSegment anchors[2];
    // Only the first two anchors are read; on failure nothing is drawn and *ends keeps what the
    // caller put there.
    if (suites::Path->GetAnchors(path, 0, 2, anchors) != 0) return 0;
    // The midpoint is taken in document coordinates, before the transform, so the wave sample for
    // a piece does not depend on the view.
    const Vec2 m{(anchors[0].p.x + anchors[1].p.x) / 2, (anchors[0].p.y + anchors[1].p.y) / 2};
    Vec2 P0{anchors[0].p.x, anchors[0].p.y};
    Vec2 P1{anchors[1].p.x, anchors[1].p.y};
    Vec2::Transform(P0, engine.m_documentToPixel);
    Vec2::Transform(P1, engine.m_documentToPixel);
    const double L = Vec2::Distance(P0, P1);
    // A piece of no length has no direction: it draws nothing, and its ends
    // carry none, so that nothing joins it.
    Vec2 u{0, 0};
    if (L > 0 && std::isfinite(L)) u = Vec2{(P1.x - P0.x) / L, (P1.y - P0.y) / L};
    const LayerLineSettings& layer = engine.m_layerSettings;
    if (layer.waveAmplitude != 0 && layer.waveLength != 0) {
        // Offset in pixels: mask sample x amplitude x points per millimetre x pixels per point; a
        // sample of 0.5, amplitude 2, at 4 px per point gives about 11.3 px.
        const double off = engine.m_vibrationMask.Sample(m.x, m.y, layer.waveLength) * layer.waveAmplitude *
                           kPointsPerMillimetre * engine.m_pixelsPerPoint;
        if (std::isfinite(off)) {
            P0 = Along(P0, Vec2{-u.y, u.x}, off);
            P1 = Along(P1, Vec2{-u.y, u.x}, off);
        }
    }
    if (ends) *ends = PieceEnds{P0, u, P1, u};
    if (u.x == 0 && u.y == 0) return 0;
    return FillDashPiece(engine, P0, P1, u, L, style.strokeWidth, IsWhiteColor(style.strokeColor) ? 1 : 0);
}

void RenderJoinedPiece(HalftoneEngine& engine, Vec2 P, Vec2 pd, double pl, double pr, Vec2 Q, Vec2 qd, double ql,
                       double qr, int32_t white) {
    const double L = Vec2::Distance(P, Q);
    const double widths = pl + pr + ql + qr;
    // Abutting members leave no gap to bridge; members of no width no bridge.
    if (!(L > 0) || !std::isfinite(L) || !(widths > 0) || !std::isfinite(widths)) return;
    const Vec2 d{(Q.x - P.x) / L, (Q.y - P.y) / L};
    const Vec2 n{-d.y, d.x};
    StrokeQuad quad{};
    quad.P = P;
    quad.A0 = Along(P, n, 2 * pl);
    quad.A1 = Along(Q, n, 2 * ql);
    quad.B0 = Along(P, n, -2 * pr);
    quad.B1 = Along(Q, n, -2 * qr);
    quad.d = d;
    quad.wA0 = pl;
    quad.wB0 = pr;
    quad.wA1 = ql;
    quad.wB1 = qr;
    // The widths run from the previous member's to the next one's over the
    // bridge's length in pixels.
    quad.arc0 = 0;
    quad.arc1 = L / engine.m_pixelsPerPoint;
    // For unit directions the cross product is the sine of the turn; with four half-widths of 5
    // px, widths is 20 and th 0.2, so turns above about 11.5 degrees get a round join and smaller
    // ones only move the corner.
    const double th = 4 / widths;

    // A positive turn from pd to d opens the gap on the B side at P: a sharp one gets a round join
    // up to the previous member's corner Pb, a slight one moves B0 onto Pb; an s of 0 keeps the
    // corners.
    double s = Vec2::Cross(pd, d);
    if (s > 0) {
        const Vec2 Pb = Along(P, Vec2{pd.y, -pd.x}, 2 * pr);
        if (s > th)
            FillRoundJoin(engine, P, quad.B0, Pb, pr, kFlat, white);
        else
            quad.B0 = Pb;
    } else if (s < 0) {
        const Vec2 Pa = Along(P, Vec2{-pd.y, pd.x}, 2 * pl);
        if (s < -th)
            FillRoundJoin(engine, P, Pa, quad.A0, pl, kFlat, white);
        else
            quad.A0 = Pa;
    }
    // The same test at Q against the next member's start direction, with the join's corners in
    // mirrored order.
    s = Vec2::Cross(d, qd);
    if (s > 0) {
        const Vec2 Qb = Along(Q, Vec2{qd.y, -qd.x}, 2 * qr);
        if (s > th)
            FillRoundJoin(engine, Q, Qb, quad.B1, qr, kFlat, white);
        else
            quad.B1 = Qb;
    } else if (s < 0) {
        const Vec2 Qa = Along(Q, Vec2{-qd.y, qd.x}, 2 * ql);
        if (s < -th)
            FillRoundJoin(engine, Q, quad.A1, Qa, ql, kFlat, white);
        else
            quad.A1 = Qa;
    }
    FillStrokeQuad(engine, quad, kFlat, white, 0);
}

int32_t RenderDashGroup(HalftoneEngine& engine, HostArt group) {
    HostArt first = nullptr, last = nullptr;
    // Both child queries must succeed; a last child that is null or no path draws nothing and
    // answers 0.
    if (suites::Art->GetArtFirstChild(group, &first) != 0 || suites::Art->GetArtLastChild(group, &last) != 0)
        return 0;
    if (!IsPath(last)) return 0;
    const LayerLineSettings& layer = engine.m_layerSettings;
    if (layer.waveAmplitude != 0) {
        HostSegment anchor{};
        if (suites::Path->GetAnchors(last, 0, 1, &anchor) == 0) {
            engine.m_vibrationMask.m_offsetX = 1000.0 * anchor.p.x;
            engine.m_vibrationMask.m_offsetY = 1000.0 * anchor.p.y;
        }
    }
    const double ppp = engine.m_pixelsPerPoint;
    double previousLeft = 0, previousRight = 0;
    Vec2 previousEnd{}, previousDirection{};
    bool previousTouch = false;
    int32_t result = 0;
    for (HostArt member = last; IsPath(member) && result == 0;) {
        HostArt previous = nullptr;
        if (suites::Art->GetArtPriorSibling(member, &previous) != 0) previous = nullptr;
        // The walk ends at the first child or before a member that is no
        // path: that member is the group's far end.
        const bool isFar = !IsPath(previous);
        const bool isNear = member == last;
        // A member off the clip is passed over and clears previousTouch, so no bridge is drawn
        // across it to the next member.
        if (!PathTouchesRect(member, engine.m_documentToPixel, engine.ReachedBy(member, engine.m_clipRect))) {
            previousTouch = false;
            member = previous;
            continue;
        }
        HostPathStyle style{};
        if (HostErr err = suites::PathStyle->GetPathStyle(member, &style, nullptr)) return err;
        const int32_t white = IsWhiteColor(style.strokeColor) ? 1 : 0;
        // A closed member reports no ends: nothing bridges to or from it.
        constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
        // These NaN points make any bridge to or from such ends fail RenderJoinedPiece's length
        // test, since a NaN distance is not greater than 0.
        PieceEnds ends{{kNone, kNone}, {0, 0}, {kNone, kNone}, {0, 0}};
        double left = 0, right = 0;
        if (IsDashPiece(member)) {
            // A piece's half-width: a stroke width of 0.4 pt at 4 px per point gives 0.4 x 5 x 4 =
            // 8 px on each side.
            left = right = style.strokeWidth * 5 * ppp;
            result = RenderDashPiece(engine, member, style, &ends);
            const double f = style.miterLimit;
            const bool hasDirection = ends.startDirection.x != 0 || ends.startDirection.y != 0;
            // The piece factor is the style's miter limit; only the near and far pieces, with a
            // finite factor above 1 and a direction, are lengthened.
            if ((isNear || isFar) && f > 1 && std::isfinite(f) && hasDirection) {
                const Vec2 P0 = ends.startPoint, P1 = ends.endPoint;
                const Vec2 back{P0.x - P1.x, P0.y - P1.y};
                // The near piece grows past its start, the far one past its end, each by (f - 1)
                // times its length: with f of 1.5 a 10 px piece gains 5 px.
                if (isNear)
                    FillLengthening(engine, Along(P1, back, f), P0, ends.startDirection, left, white);
                else
                    FillLengthening(engine, P1, Along(P0, Vec2{-back.x, -back.y}, f), ends.startDirection, left, white);
            }
        } else {
            CapEnd head, tail;
            MemberCaps(engine, member, head, tail);
            double length = 0;
            suites::Path->GetPathLength(member, &length, 1.0);
            StrokeWidthProfile::InitFromArt(engine.m_widthProfile, member, style.strokeWidth, length, head, tail);
            // The profile's half-widths at the member's start, scaled by 10 x pixels per point
            // where a piece uses its stroke width x 5.
            engine.m_widthProfile.HalfWidthsAt(0, left, right);
            left *= 10 * ppp;
            right *= 10 * ppp;
            result = RenderStrokeRange(engine, member, style, kBothSides, kStrokeWholePathFrom, kWholePathTo,
                                       isNear ? 0 : 1, isFar ? 0 : 1, &ends);
        }
        if (!isNear && previousTouch)
            RenderJoinedPiece(engine, previousEnd, previousDirection, previousLeft, previousRight, ends.startPoint,
                              ends.startDirection, left, right, white);
        previousEnd = ends.endPoint;
        previousDirection = ends.endDirection;
        if (IsDashPiece(member)) {
            previousLeft = left;
            previousRight = right;
        } else {
            engine.m_widthProfile.LastHalfWidths(previousLeft, previousRight);
            previousLeft *= 10 * ppp;
            previousRight *= 10 * ppp;
        }
        previousTouch = true;
        member = previous;
    }
    return result;
}
