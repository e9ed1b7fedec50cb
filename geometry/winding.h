// Winding count of a point against shapes made of monotone pieces.
#pragma once

#include <cstdint>

#include "geometry/monotone_bezier.h"
#include "geometry/vec2.h"

// Adds to winding the signed crossing of the ray from q towards decreasing x with
// piece [t0, t1] of m: +1 where the piece rises through the ray, -1 where it falls.
// A piece reaches the ray's height from its lower end up to, not including, its
// upper end, so that a vertex shared by two pieces is counted once and a vertex
// where the outline turns back counts once or not at all.
void BezierWindingCount(const MonotoneBezier& m, double t0, double t1, const Vec2& q, int16_t& winding);

// Whether q lies inside the shapes made of count segments: the winding sum over all
// their pieces is odd (evenOdd set) or non-zero (evenOdd clear).
bool PointInShapes(const MonotoneBezier* shapes, int32_t count, bool evenOdd, const Vec2& q);
