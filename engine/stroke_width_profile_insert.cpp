// Putting a width point into a profile: how the fusing of line ends pinches a
// line at its link.
#include <cmath>
#include <cstring>

#include "engine/stroke_width_profile.h"
#include "shell/suites.h"

namespace {

// Half the art's stroke width, or the profile's default when the style cannot
// be read.
double HalfStrokeWidth(const StrokeWidthProfile& profile, HostArt art) {
    HostPathStyle style;
    if (suites::PathStyle->GetPathStyle(art, &style, nullptr) != 0 || !std::isfinite(style.strokeWidth))
        return profile.m_defaultHalfWidth;
    return style.strokeWidth / 2;
}

// Inserts q at index i, the later points moving up; an empty array grows to 8.
void InsertAt(WidthPointArray& points, int32_t i, const WidthPoint& q) {
    if (points.count == points.capacity) points.Grow(points.capacity == 0 ? 8 : points.capacity * 2);
    std::memmove(static_cast<void*>(&points.items[i + 1]), &points.items[i],
                 static_cast<size_t>(points.count - i) * sizeof(WidthPoint));
    points.items[i] = q;
    ++points.count;
}

}  // namespace

void StrokeWidthProfile::InsertPoint(StrokeWidthProfile& profile, HostArt art, const WidthPoint& q) {
    if (!std::isfinite(q.t) || !std::isfinite(q.left) || !std::isfinite(q.right)) return;
    WidthPointArray& points = profile.m_points;
    if (points.count == 0) {
        const double h = HalfStrokeWidth(profile, art);
        points.Append(WidthPoint{0.0, h, h});
        points.Append(WidthPoint{1.0, h, h});
    }
    // The first point from index 1 at or beyond q; past the last point q goes
    // at the end.
    int32_t i = 1;
    while (i < points.count && points[i].t < q.t) ++i;
    if (points[i - 1].t > q.t - 0.01) {
        points[i - 1] = q;
    } else if (i < points.count && q.t + 0.01 > points[i].t) {
        points[i] = q;
    } else {
        InsertAt(points, i, q);
    }
}
