// How far apart two polylines lie: the largest distance from a point of one
// to the other, both ways. For tests that compare a drawn curve with a peer's.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/vec2.h"

namespace polyline_distance {

inline double DistanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    double best = std::hypot(p.x - line[0].x, p.y - line[0].y);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const double vx = line[i + 1].x - line[i].x, vy = line[i + 1].y - line[i].y;
        const double wx = p.x - line[i].x, wy = p.y - line[i].y;
        const double lengthSquared = vx * vx + vy * vy;
        const double t = lengthSquared > 0 ? std::clamp((vx * wx + vy * wy) / lengthSquared, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(wx - t * vx, wy - t * vy));
    }
    return best;
}

inline double Hausdorff(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    double distance = 0.0;
    for (const Vec2& p : a) distance = std::max(distance, DistanceToPolyline(p, b));
    for (const Vec2& p : b) distance = std::max(distance, DistanceToPolyline(p, a));
    return distance;
}

}  // namespace polyline_distance
