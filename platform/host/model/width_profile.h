// A path's variable-width profile: the half-widths of its two sides at points
// along it, relative to the path's stroke width, so that the profile scales with
// the width. A path without width points is drawn at its uniform width (half
// the stroke width on each side).
#pragma once

#include <cstddef>
#include <vector>

namespace host {

// t: the fraction of the path's length (0..1); left and right: the half-widths
// of the two sides as multiples of the stroke width (0.5 and 0.5 is the
// uniform width).
struct WidthPoint {
    double t = 0;
    double left = 0.5;
    double right = 0.5;
};

struct WidthProfile {
    std::vector<WidthPoint> points;  // ascending t

    bool Empty() const { return points.empty(); }
    // Symmetric when every point has equal sides; the host then answers it as
    // one array of total widths.
    bool Symmetric() const {
        for (const WidthPoint& p : points)
            if (p.left != p.right) return false;
        return true;
    }
};

// The relative half-widths at t: held at the first and the last point beyond
// them, interpolated linearly between points; 0.5 and 0.5 without points.
void RelativeHalfWidthsAt(const WidthProfile& profile, double t, double& left, double& right);

// Puts a point in t order; a point at exactly the same t is replaced. An empty
// profile first gets the uniform width at t = 0 and t = 1.
void PutWidthPoint(WidthProfile& profile, const WidthPoint& point);

// A profile a document file can keep: at most kMaxWidthPoints points, t in
// 0..1 ascending, widths finite and not negative.
constexpr size_t kMaxWidthPoints = 32767;
bool IsValidWidthProfile(const WidthProfile& profile);

}  // namespace host
