// Solid pieces: the stretches of a dashed path drawn as they are, with the
// path's style, round caps where the path was cut and their part of the
// path's width profile.
#include <cmath>

#include "effects/dash_plugin_group.h"
#include "effects/dash_sample_math.h"
#include "geometry/path_cutter_sub_path.h"
#include "shell/suites.h"

namespace {

// A cut end of a solid piece.
constexpr CapEnd kCutEnd{kCapRound, 2};

// A position (segment + t) as the segment index and t of a stretch bound; the
// end of the last segment stays on it.
void SplitPosition(double position, int32_t segments, int16_t& segment, double& t) {
    double whole = std::floor(position);
    if (whole >= segments) whole = segments - 1;
    if (whole < 0) whole = 0;
    segment = static_cast<int16_t>(whole);
    t = std::fmin(std::fmax(position - whole, 0.0), 1.0);
}

HostErr PutWidths(HostArt piece, double at, double left, double right) {
    if (left == right) return suites::BeautifulStrokes->AddWidthPoint(piece, at, left + right, 0);
    return suites::BeautifulStrokes->AddSidedWidthPoint(piece, at, left, right, 0);
}

}  // namespace

HostErr DashPluginGroup::MakeSolidPiece(int16_t paintOrder, HostArt group, int32_t i, double u, int32_t j, double v,
                                        HostArt& piece) {
    piece = nullptr;
    int16_t anchors = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(m_path, &anchors)) return err;
    if (HostErr err = suites::Path->GetClosed(m_path, &closed)) return err;
    const int32_t segments = closed ? anchors : anchors - 1;
    const double p0 = PositionAt(m_samples, i, u);
    const double p1 = PositionAt(m_samples, j, v);
    HostArt made = nullptr;
    if (p0 <= 0 && p1 >= segments) {
        if (HostErr err = suites::Art->DuplicateArt(m_path, paintOrder, group, &made)) return err;
    } else {
        if (HostErr err = suites::Art->NewArt(kHostArtPath, paintOrder, group, &made)) return err;
        int16_t s0 = 0, s1 = 0;
        double t0 = 0, t1 = 0;
        SplitPosition(p0, segments, s0, t0);
        SplitPosition(p1, segments, s1, t1);
        if (HostErr err = CopySubPath(m_path, s0, t0, s1, t1, made, 1)) {
            suites::Art->DisposeArt(made);
            return err;
        }
        const CapEnd head = p0 <= 0 ? m_headCap : kCutEnd;
        const CapEnd tail = p1 >= segments ? m_tailCap : kCutEnd;
        if (HostErr err = WriteCapToken(made, &head, &tail)) return err;
    }
    HostPathStyle style = m_pathStyle;
    style.dashCount = 0;
    if (HostErr err = suites::PathStyle->SetPathStyle(made, &style)) return err;
    piece = made;
    return 0;
}

HostErr ApplyWidthRange(HostArt piece, double a, double b, const StrokeWidthProfile& profile) {
    if (profile.m_points.count == 0) return 0;
    double left = 0, right = 0;
    profile.HalfWidthsAt(a, left, right);
    if (HostErr err = PutWidths(piece, 0, left, right)) return err;
    if (b > a) {
        for (int32_t k = 0; k < profile.m_points.count; ++k) {
            const WidthPoint& p = profile.m_points[k];
            if (p.t > a && p.t < b)
                if (HostErr err = PutWidths(piece, (p.t - a) / (b - a), p.left, p.right)) return err;
        }
    }
    profile.HalfWidthsAt(b, left, right);
    return PutWidths(piece, 1, left, right);
}
