// Setting a width profile up from a path: the host's variable-width profile and
// the tapers of the path's caps.
#include <cmath>

#include "engine/stroke_width_profile.h"
#include "shell/suites.h"

namespace {

// Host arrays obtained while reading, released however the reading ends.
struct HeldArrays {
    HostArray arrays[5] = {};
    HeldArrays() = default;
    HeldArrays(const HeldArrays&) = delete;
    HeldArrays& operator=(const HeldArrays&) = delete;
    ~HeldArrays() {
        for (HostArray array : arrays)
            if (array) suites::Array->ReleaseArray(array);
    }
};

// Reads every element of a host array; false when the array is missing, a read
// fails or an element is not a finite number.
bool ReadReals(HostArray array, DoubleArray& out) {
    int32_t count = 0;
    if (!array || suites::Array->GetCount(array, &count) != 0 || count < 0) return false;
    out.Resize(count);
    for (int32_t i = 0; i < count; ++i)
        if (suites::Array->GetReal(array, i, &out[i]) != 0 || !std::isfinite(out[i])) return false;
    return true;
}

// The art's stroke width; false when its path style cannot be read.
bool ReadStrokeWidth(HostArt art, double& width) {
    HostPathStyle style;
    if (suites::PathStyle->GetPathStyle(art, &style, nullptr) != 0 || !std::isfinite(style.strokeWidth)) return false;
    width = style.strokeWidth;
    return true;
}

// Appends n points {t_i, l_i scale, r_i scale}.
void AppendPoints(StrokeWidthProfile& profile, const DoubleArray& t, const DoubleArray& l, const DoubleArray& r,
                  double scale) {
    for (int32_t i = 0; i < t.count; ++i) profile.m_points.Append(WidthPoint{t[i], l[i] * scale, r[i] * scale});
}

// Reads the host's arrays through `held` and appends the points they give.
void ReadProfileArrays(HostArt art, HostDictionary params, HeldArrays& held, StrokeWidthProfile& profile) {
    HostArray* a = held.arrays;
    DoubleArray t, l, r;
    const int32_t symmetric = suites::BeautifulStrokes->GetSidedProfile(params, &a[0], &a[1], &a[2]);
    double width = 0;
    if (symmetric) {
        if (suites::BeautifulStrokes->GetSymmetricProfile(params, &a[3], &a[4]) != 0 || !a[3]) return;
        if (!ReadReals(a[3], t) || !ReadReals(a[4], l) || t.count == 0 || t.count != l.count) return;
        if (!ReadStrokeWidth(art, width)) return;
        AppendPoints(profile, t, l, l, width / 2);
        return;
    }
    if (!ReadReals(a[0], t) || !ReadReals(a[1], l) || !ReadReals(a[2], r)) return;
    if (t.count == 0 || t.count != l.count || t.count != r.count) return;
    if (!ReadStrokeWidth(art, width)) return;
    AppendPoints(profile, t, l, r, width);
}

// A positive finite number, else 0.
double PositiveOrZero(double value) { return value > 0 && std::isfinite(value) ? value : 0.0; }

}  // namespace

void StrokeWidthProfile::ReadFromArt(HostArt art, StrokeWidthProfile& profile) {
    HostDictionary params = nullptr;
    if (suites::BeautifulStrokes->GetStrokeParams(art, &params, nullptr, nullptr, nullptr, nullptr) != 0 || !params)
        return;
    struct HeldDictionary {
        HostDictionary dictionary;
        ~HeldDictionary() { suites::Dictionary->ReleaseDictionary(dictionary); }
    } heldDictionary{params};
    HeldArrays held;
    const int32_t before = profile.m_points.count;
    ReadProfileArrays(art, params, held, profile);
    for (int32_t i = before; i < profile.m_points.count; ++i)
        if (profile.m_points[i].t > 0 && profile.m_points[i].t < 1) profile.m_pointsInside = true;
}

void StrokeWidthProfile::InitFromArt(StrokeWidthProfile& profile, HostArt art, double strokeWidth,
                                     double pathLength, CapEnd start, CapEnd end) {
    const double width = PositiveOrZero(strokeWidth);
    const double length = PositiveOrZero(pathLength);
    profile.m_startCapShape = start.shape;
    profile.m_endCapShape = end.shape;
    profile.m_startTaper = start.length;
    profile.m_endTaper = end.length;
    profile.m_pathLength = length;
    profile.m_defaultHalfWidth = width / 2;
    profile.m_points.count = 0;
    profile.m_pointsInside = false;

    ReadFromArt(art, profile);

    int32_t closed = 0;
    if (suites::Path->GetClosed(art, &closed) == 0 && closed) return;

    double startWidth = width, endWidth = width;
    if (profile.m_points.count > 0) {
        const WidthPoint& first = profile.m_points[0];
        const WidthPoint& last = profile.m_points[profile.m_points.count - 1];
        startWidth = first.left + first.right;
        endWidth = last.left + last.right;
    }
    // 2.5 line widths per unit of cap length; a profile narrower than nothing
    // at an end gives no taper there.
    profile.m_endTaper = PositiveOrZero(endWidth * 10 * 0.25 * end.length);
    profile.m_startTaper = PositiveOrZero(startWidth * 10 * 0.25 * start.length);
    const double both = profile.m_startTaper + profile.m_endTaper;
    if (both > length) {  // both > 0 here
        profile.m_startTaper *= length / both;
        profile.m_endTaper *= length / both;
    }
}
