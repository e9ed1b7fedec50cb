/*
 * Reads and edits a stroke's width profile: points ordered by t, each with relative left and right
 * half-widths, interpolated linearly between them.
 */
#include "host/model/width_profile.h"

#include <algorithm>
#include <cmath>

namespace host {

void RelativeHalfWidthsAt(const WidthProfile& profile, double t, double& left, double& right) {
    const std::vector<WidthPoint>& points = profile.points;
    if (points.empty()) {
        left = right = 0.5;
        return;
    }
    // Written as a negation so a NaN t also takes the first point.
    if (!(t > points.front().t)) {
        left = points.front().left;
        right = points.front().right;
        return;
    }
    if (t >= points.back().t) {
        left = points.back().left;
        right = points.back().right;
        return;
    }
    // t lies strictly inside the range here, so the match is neither the first point nor the end.
    // Example: left 0.5 at t 0 and 1 at t 1 give 0.625 at t 0.25.
    const auto after = std::find_if(points.begin(), points.end(), [t](const WidthPoint& p) { return p.t >= t; });
    const WidthPoint& a = *(after - 1);
    const WidthPoint& b = *after;
    const double s = (t - a.t) / (b.t - a.t);  // a.t < t <= b.t
    left = a.left + s * (b.left - a.left);
    right = a.right + s * (b.right - a.right);
}

void PutWidthPoint(WidthProfile& profile, const WidthPoint& point) {
    std::vector<WidthPoint>& points = profile.points;
    // An empty profile is seeded with uniform end points so the new point joins a full 0 to 1
    // range; an equal t replaces, otherwise insertion keeps t order.
    if (points.empty()) points = {WidthPoint{0.0, 0.5, 0.5}, WidthPoint{1.0, 0.5, 0.5}};
    const auto at = std::find_if(points.begin(), points.end(), [&](const WidthPoint& p) { return p.t >= point.t; });
    if (at != points.end() && at->t == point.t)
        *at = point;
    else
        points.insert(at, point);
}

bool IsValidWidthProfile(const WidthProfile& profile) {
    if (profile.points.size() > kMaxWidthPoints) return false;
    double previous = 0;
    for (const WidthPoint& p : profile.points) {
        if (!(p.t >= previous && p.t <= 1.0)) return false;
        if (!(std::isfinite(p.left) && p.left >= 0 && std::isfinite(p.right) && p.right >= 0)) return false;
        previous = p.t;
    }
    return true;
}

}  // namespace host
