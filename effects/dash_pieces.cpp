// The rows of dash pieces of a dashed range: jittered cells whose length and
// ink share follow the samples' ink and gap lengths, one straight two-anchor
// piece "[-]" per cell.
#include <algorithm>
#include <bit>
#include <cmath>

#include "document/name_tags.h"
#include "effects/dash_plugin_group.h"
#include "effects/dash_sample_math.h"
#include "shell/suites.h"

namespace {

// Thin runs keep this share of their ink: an ink share of 0.5 drops to 0.335.
constexpr double kThinInk = 0.67;
// Each end of a piece is inset by at least this fraction of its length, so a piece is never more
// than 70 % ink.
constexpr double kSmallestInset = 0.15;

// Cell ends of the range being written; kept between calls.
DoubleArray& CellEnds() {
    // Reused by every MakeDashes call, which empties it before filling it again.
    static DoubleArray ends;
    return ends;
}

// A piece's stroke width is the profile's full width at the given arc: left plus right half width.
double SumOfHalfWidths(const StrokeWidthProfile& profile, double arc) {
    double left = 0, right = 0;
    profile.HalfWidthsAtLength(arc, left, right);
    return left + right;
}

// Ink 2 and gap 2 give a share of 0.5 and an inset of 0.25; with thin, 0.335 and 0.3325. Zero ink
// and gap give a share of 1, so the inset is 0.15.
double Inset(double ink, double gap, int32_t thin) {
    double share = ink + gap > 0 ? ink / (ink + gap) : 1.0;
    if (thin) share *= kThinInk;
    return std::max(kSmallestInset, (1 - share) / 2);
}

HostErr NewPiecePath(HostArt group, HostArt& path) {
    return suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, group, &path);
}

}  // namespace

double PieceFactorOfInset(double inset) { return std::ceil((inset + 1) * 4) * 0.25; }

HostErr MakeDashPiece(Vec2 p, Vec2 q, double inset, HostPathStyle style, HostArt path) {
    // Only this failure disposes the path; later failures return it as it is.
    if (HostErr err = suites::Path->SetAnchorCount(path, 2)) {
        suites::Art->DisposeArt(path);
        return err;
    }
    const double length = suites::RealMath->PointDistance(reinterpret_cast<const HostPoint*>(&p),
                                                          reinterpret_cast<const HostPoint*>(&q));
    const double ink = (1 - 2 * inset) * length;
    // A stroke thinner than 3 % of its ink: a shorter, thicker piece of the
    // same ink area.
    if (style.strokeWidth < 0.03 * ink) {
        // With e = sqrt(width × ink / 0.03), the new width 0.03 e times e equals width × ink. For
        // example, width 0.1 and ink 10 give e ≈ 5.77 and a width of ≈ 0.173.
        const double e = std::sqrt(style.strokeWidth * ink * 33.3333);
        style.strokeWidth = 0.03 * e;
        inset = (length - e) * 0.5 / length;
    }
    const double x = inset;
    // a and b are p and q, each moved inward by the fraction x of the way to the other.
    const Vec2 a{(1 - x) * p.x + x * q.x, (1 - x) * p.y + x * q.y};
    const Vec2 b{x * p.x + (1 - x) * q.x, x * p.y + (1 - x) * q.y};
    // Each handle lies on the chord between a and b, so the piece stays straight.
    const HostSegment anchors[2] = {
        {{a.x, a.y}, {a.x, a.y}, {(1 - x) * a.x + x * b.x, (1 - x) * a.y + x * b.y}, 1},
        {{b.x, b.y}, {x * a.x + (1 - x) * b.x, x * a.y + (1 - x) * b.y}, {b.x, b.y}, 1},
    };
    if (HostErr err = suites::Path->SetAnchors(path, 0, 2, anchors)) return err;
    // The inset's factor is carried in the miter limit.
    style.miterLimit = PieceFactorOfInset(x);
    if (HostErr err = suites::PathStyle->SetPathStyle(path, &style)) return err;
    return TagDashPiece(path);
}

HostErr DashPluginGroup::MakeDashes(int32_t s, double x, int32_t e, double y, int32_t thin) {
    const DashSampleArray& samples = m_samples;
    if (e < s) return 0;
    HostPathStyle style = m_pathStyle;
    style.dashCount = 0;
    const double A = ArcAt(samples, s, x);
    const double B = ArcAt(samples, e, y);
    const double D = B - A;
    // A range that is not positive, NaN included, or shorter than its first sample's gap gives no
    // pieces.
    if (D < samples[s].gap || !(D > 0)) return 0;
    const Vec2 startPoint = PointAtSample(samples, s, x);
    const Vec2 endPoint = PointAtSample(samples, e, y);

    const double cellS = samples[s].value + samples[s].gap;
    // When cellS is 3, any range under 4.5 becomes one piece, with ink and gap taken from both end
    // samples.
    if (D < 1.5 * cellS) {
        const double ink = samples[s].value + samples[e].value;
        const double gap = samples[s].gap + samples[e].gap;
        style.strokeWidth = SumOfHalfWidths(m_profile, (A + B) / 2);
        HostArt path = nullptr;
        if (HostErr err = NewPiecePath(m_pieceGroup, path)) return err;
        return MakeDashPiece(startPoint, endPoint, Inset(ink, gap, thin), style, path);
    }

    // Cells: jittered lengths from the samples under them, scaled to fill D.
    suites::Random->SeedRandom(static_cast<int32_t>(static_cast<uint32_t>(std::bit_cast<uint64_t>(D))));
    // One factor for all cells of this range, on top of each cell's own jitter.
    const double spread = 0.9 + 0.2 * suites::Random->NextRandom();
    DoubleArray& ends = CellEnds();
    ends.count = 0;
    double sum = 0;
    for (int32_t c = s;;) {
        double cell = (samples[c].value + samples[c].gap) * (0.85 + 0.3 * suites::Random->NextRandom()) * spread;
        // A cell of no length would never reach the end: the rest is one cell.
        if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(D - sum, D * 1e-9);
        ends.Append(cell);
        sum += cell;
        // The loop stops once the sum is within 0.3 of the last cell's length of D, or once the
        // samples are used up.
        if (sum >= D - 0.3 * cell || c > e) break;
        while (c <= e && samples[c].arc - A < sum) ++c;
        if (c > e) break;
    }
    // Cells of 3, 3 and 3 with D = 10 scale by 1.111 and end at A + 3.33, A + 6.67 and A + 10.
    const double scale = D / sum;
    double at = A;
    for (int32_t i = 0; i < ends.count; ++i) {
        at += ends[i] * scale;
        ends[i] = at;
    }
    // The last end is set to exactly B, so rounding cannot leave a sliver.
    ends[ends.count - 1] = B;

    int32_t current = s;
    double cellStart = A;
    Vec2 previousEnd = startPoint;
    for (int32_t i = 0; i < ends.count; ++i) {
        const double cellEnd = ends[i];
        style.strokeWidth = SumOfHalfWidths(m_profile, (cellStart + cellEnd) / 2);
        double ink = 0, gap = 0;
        // The sample at or past cellEnd is counted here, and counted again in the next cell,
        // because current does not move past it.
        for (;;) {
            ink += samples[current].value;
            gap += samples[current].gap;
            if (samples[current].arc >= cellEnd || current >= e + 1) break;
            ++current;
        }
        Vec2 end = endPoint;
        // Inner cells end at the point that lies at cellEnd between the samples; the last cell
        // ends at endPoint.
        if (i + 1 < ends.count) {
            const int32_t before = std::max(current - 1, 0);
            end = PointAtSample(samples, before,
                                FractionBetween(samples[before].arc, samples[current].arc, cellEnd));
        }
        HostArt path = nullptr;
        if (HostErr err = NewPiecePath(m_pieceGroup, path)) return err;
        if (HostErr err = MakeDashPiece(previousEnd, end, Inset(ink, gap, thin), style, path)) return err;
        // Pieces share their endpoints; only the insets make the gaps.
        previousEnd = end;
        cellStart = cellEnd;
    }
    return 0;
}
