// A knot of the spiro spline and the parameters of the segment that starts
// at it.
//
// Segment i of a run runs from knot i to knot i + 1 and keeps its parameters
// in knot i. With s the arc-length position along the segment normalised to
// -1/2 .. 1/2, the tangent angle in the segment's own frame is
// k0 s + k1 s^2 / 2: k0 is the segment's total turning and k1 the change of
// its curvature times the length squared. A run of knots is a contiguous
// array of SpiroKnot; callers own the memory.
#pragma once

#include <cmath>
#include <cstdint>

// Knot types: a corner lets the curve break its direction; every other value
// is a smooth knot, where the neighbouring segments meet with equal tangent
// and equal curvature. The system writes kSpiroSmooth for smooth knots.
constexpr int32_t kSpiroCorner = 'v';
constexpr int32_t kSpiroSmooth = 'c';

struct SpiroKnot {
    double x = 0.0;
    double y = 0.0;
    int32_t type = kSpiroSmooth;
    // Parameters the Newton solve may change in this knot's segment: 1 (k0)
    // or 2 (k0 and k1).
    int32_t freeParams = 0;
    double k0 = 0.0;
    double k1 = 0.0;
    double savedK0 = 0.0;
    double savedK1 = 0.0;
    double chordLength = 0.0;
    double chordAngle = 0.0;  // radians
};

inline bool IsSpiroCorner(const SpiroKnot& knot) {
    return knot.type == kSpiroCorner;
}

// A segment that turns this little is drawn and evaluated as a straight line.
inline bool IsSpiroSegmentStraight(double k0, double k1) {
    return std::fabs(k0) + std::fabs(k1) / 2 <= 1e-8;
}
