/*
 * Answers a stroke profile's width queries: the taper factor at an arc length, the half-widths at
 * a position interpolated between width points, the last and the largest half-widths, and the copy
 * of one profile into another. Each width query without points answers the default half-width.
 * HalfWidthsAtLength turns an arc length into a position by dividing by the path length, then
 * defers to HalfWidthsAt.
 */
#include "engine/stroke_width_profile.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// On a path of 100 with a start taper of 10, an arc length of 5 gives f = 0.5. Under a round cap
// that becomes sqrt(1.5 * 0.5), about 0.866, and under any other cap it stays 0.5.
double StrokeTaper::Factor(double arcLength) const {
    const double length = pathLength;
    double x = arcLength > 0 ? arcLength : 0;  // a NaN counts as 0 too
    if (x > length) x = length;
    double f = 0;
    int32_t shape = 0;
    if (x < startTaper) {
        f = x / startTaper;  // startTaper > x >= 0
        shape = startCapShape;
    } else if (x <= length - endTaper) {
        return 1.0;
    } else {
        f = (length - x) / endTaper;  // endTaper > length - x >= 0
        shape = endCapShape;
    }
    if (shape == kCapRound) return std::sqrt((2.0 - f) * f);
    return f;
}

void StrokeWidthProfile::HalfWidthsAtLength(double arcLength, double& left, double& right) const {
    if (m_points.count == 0) {
        left = right = m_defaultHalfWidth;
        return;
    }
    // A path of no length has all its points at its start.
    HalfWidthsAt(m_pathLength > 0 ? arcLength / m_pathLength : 0.0, left, right);
}

void StrokeWidthProfile::HalfWidthsAt(double t, double& left, double& right) const {
    const int32_t n = m_points.count;
    if (n == 0) {
        left = right = m_defaultHalfWidth;
        return;
    }
    const WidthPoint& first = m_points[0];
    const WidthPoint& last = m_points[n - 1];
    if (!(t > first.t)) {  // a NaN position takes the first point too
        left = first.left;
        right = first.right;
        return;
    }
    if (t >= last.t) {
        left = last.left;
        right = last.right;
        return;
    }
    // first.t < t < last.t: some later point has t_i >= t, and every point
    // before the first such one lies below t, so t_(i-1) < t <= t_i.
    int32_t i = 1;
    while (m_points[i].t < t) ++i;
    assert(i < n);
    const WidthPoint& a = m_points[i - 1];
    const WidthPoint& b = m_points[i];
    const double s = (t - a.t) / (b.t - a.t);
    // Equal half-widths are copied as they are, so a constant side reads back exactly, without
    // rounding from the interpolation.
    left = a.left == b.left ? a.left : a.left + s * (b.left - a.left);
    right = a.right == b.right ? a.right : a.right + s * (b.right - a.right);
}

void StrokeWidthProfile::LastHalfWidths(double& left, double& right) const {
    if (m_points.count == 0) {
        left = right = m_defaultHalfWidth;
        return;
    }
    left = m_points[m_points.count - 1].left;
    right = m_points[m_points.count - 1].right;
}

void StrokeWidthProfile::MaxHalfWidths(double& left, double& right) const {
    if (m_points.count == 0) {
        left = right = m_defaultHalfWidth;
        return;
    }
    left = m_points[0].left;
    right = m_points[0].right;
    for (int32_t i = 1; i < m_points.count; ++i) {
        left = std::max(left, m_points[i].left);
        right = std::max(right, m_points[i].right);
    }
}

void StrokeWidthProfile::DisableTapers(StrokeWidthProfile& profile, int32_t start, int32_t end) {
    if (start) profile.m_startTaper = 0;
    if (end) profile.m_endTaper = 0;
}

void StrokeWidthProfile::Copy(const StrokeWidthProfile& from, StrokeWidthProfile& to) {
    // The points are resized to the source's count and then copied one by one.
    to.m_points.Resize(from.m_points.count);
    for (int32_t i = 0; i < from.m_points.count; ++i) to.m_points[i] = from.m_points[i];
    to.m_startTaper = from.m_startTaper;
    to.m_endTaper = from.m_endTaper;
    to.m_pathLength = from.m_pathLength;
    to.m_defaultHalfWidth = from.m_defaultHalfWidth;
    to.m_startCapShape = from.m_startCapShape;
    to.m_endCapShape = from.m_endCapShape;
    to.m_pointsInside = from.m_pointsInside;
}
