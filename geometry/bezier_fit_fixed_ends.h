// The cubic through fixed end points whose handles fit a run of points best.
#pragma once

#include <cstdint>

#include "geometry/vec2.h"

// Fits the handles of the cubic from points[0] to points[n - 1] to the
// interior points, taken at t_i = i / (n - 1), by least squares, each
// coordinate on its own (the 2 x 2 normal equations solved by Cramer's rule).
// With fewer than three points, or points that give no unique fit, the
// handles lie at a third and two thirds of the chord.
void FitBezierFixedEnds(const Vec2* points, int32_t n, Vec2& firstHandle, Vec2& secondHandle);
