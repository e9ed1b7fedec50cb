// Where a stretch of the path being dashed crosses the divider layer's cached
// segments, as positions (segment index + t) along the path.
#include <cmath>

#include "effects/dash_plugin_group.h"
#include "geometry/monotone_bezier.h"
#include "shell/suites.h"

void SortAscending(double* values, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i) {
        int32_t smallest = i;
        for (int32_t j = i + 1; j < count; ++j)
            if (values[j] < values[smallest]) smallest = j;
        if (smallest != i) {
            const double v = values[i];
            values[i] = values[smallest];
            values[smallest] = v;
        }
    }
}

HostErr DashPluginGroup::FindDividerCrossings(HostArt path, int32_t a, double x, int32_t n, double b, DoubleArray& out) {
    out.count = 0;
    out.Append(a + x);
    for (int32_t k = a; k <= n; ++k) {
        Bezier segment{};
        if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(k),
                                                         reinterpret_cast<HostBezier*>(&segment)))
            return err;
        // The part of the segment inside the stretch, t0..t1 of the segment (its
        // own t, as the samples hold it; the crossings come back in it too).
        double t0 = 0, t1 = 1;
        if (k == a && k == n) {
            t0 = x;
            t1 = b;
            Bezier::KeepBetween(segment, x, b);
        } else if (k == a) {
            t0 = x;
            Bezier::KeepAfter(segment, x);
        } else if (k == n) {
            t1 = b;
            Bezier::CopyBefore(segment, b, segment);
        }
        Rect bounds{};
        Bezier::Bounds(segment, bounds);
        for (int32_t i = 0; i < m_dividerBeziers.count; ++i) {
            if (m_dividerPaths[i] == path || !Rect::Overlaps(bounds, m_dividerBounds[i])) continue;
            if (!HasImplicitForm(m_dividerImplicit[i])) {
                Bezier::ToPowerForm(m_dividerBeziers[i]);
                ImplicitizeBezier(m_dividerBeziers[i], m_dividerImplicit[i]);
            }
            CrossingPair pairs[kMaxBezierCrossings];
            int32_t found = 0;
            IntersectBeziers(segment, m_dividerBeziers[i], m_dividerImplicit[i], pairs, found);
            for (int32_t p = 0; p < found; ++p) out.Append(k + t0 + pairs[p].onFirst * (t1 - t0));
        }
    }
    if (out.count > 2) SortAscending(out.items + 1, out.count - 1);
    out.Append(n + b);
    return 0;
}
