// The host's own measures of a cubic segment: point, derivative, split, exact
// bounds, arc length and the parameter at an arc length. The suites that answer
// geometry (Real Bezier, Path, Art bounds) share them.
#pragma once

#include "sdk/host_types.h"

namespace host {

// The rectangle answered for art that has no bounds: it fails right >= left and
// top >= bottom, and a union with it keeps the other rectangle.
constexpr HostRect kNoArtBounds{1e20, -1e20, -1e20, 1e20};

bool IsFiniteCubic(const HostBezier& b);

HostPoint CubicPointAt(const HostBezier& b, double t);
// B'(t), not normalised.
HostPoint CubicDerivativeAt(const HostBezier& b, double t);
// De Casteljau at t: the parts [0, t] and [t, 1]; either output may be the input.
void SplitCubic(const HostBezier& b, double t, HostBezier* left, HostBezier* right);
// Exact bounds: the end points and the turning points of x and of y.
HostRect CubicBounds(const HostBezier& b);
// Grows r to hold s (min left, max top, max right, min bottom).
void UniteRects(HostRect& r, const HostRect& s);

// The arc length from t0 to t1 (0 <= t0 <= t1 <= 1), integrated adaptively to
// about 1e-11 of the control polygon's length. Not a number for a cubic with
// coordinates that are not finite.
double CubicLength(const HostBezier& b, double t0 = 0.0, double t1 = 1.0);
// The t in [0, 1] at which the arc length from the start is `length`, found to
// about 1e-12 of the control polygon's length. A length at or below 0 gives 0,
// one at or above `total` gives 1.
double CubicParameterAtLength(const HostBezier& b, double length, double total);

}  // namespace host
