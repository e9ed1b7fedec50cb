// Rectangles in document space (y up) and in pixel space (rows down).
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "geometry/vec2.h"

struct IntRect;

// Document rectangle, y growing upwards: top >= bottom when non-empty.
struct Rect {
    double left;
    double top;
    double right;
    double bottom;

    // In place: left = bottom = 1e20, right = top = -1e20, so that any union or added
    // point replaces it.
    static void SetEmpty(Rect& r);
    static bool IsEmpty(const Rect& r);
    // In place: every side moved outwards by m (inwards for a negative m).
    static void Inflate(Rect& r, double m);
    static void Union(const Rect& a, const Rect& b, Rect& out);
    // out = r extended to contain p.
    static void AddPoint(const Rect& r, const Vec2& p, Rect& out);
    // Touching edges do not overlap.
    static bool Overlaps(const Rect& a, const Rect& b);
    // Pixel box through a scale-and-offset matrix (b and c are not used): left and
    // top rounded down, right and bottom rounded up. Values beyond the int32 range
    // are held at its ends; a side that is not a number becomes 0.
    static void ToPixelRect(const Rect& r, const Matrix& m, IntRect& out);
};

// Pixel rectangle, rows growing downwards.
struct IntRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    static bool IsEmpty(const IntRect& r) { return !(r.left < r.right && r.top < r.bottom); }
    // All four edges count as inside.
    static bool Contains(const IntRect& r, const Vec2& p) {
        return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
    }
    // False only when the segment p-q lies wholly beyond one side of r; a segment
    // passing outside a corner still answers true.
    static bool SegmentMayCross(const Vec2& p, const Vec2& q, const IntRect& r);
};
