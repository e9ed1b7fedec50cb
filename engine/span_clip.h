// The span clip that the rasterizer's fill primitives call for every edge of the
// shape they fill, through a function reference set once at start-up.
#pragma once

#include "sdk/host_types.h"

// Narrows the span [lower, upper] of a coordinate s to the part where
// c s >= a + b d: nothing changes when c is 0; else s0 = (b d + a) / c raises
// lower when c > 0 and lowers upper when c < 0.
inline void ClipSpanToHalfPlane(double& lower, double& upper, double a, double b, double c, double d) {
    if (c == 0) return;
    const double s0 = (b * d + a) / c;
    if (c > 0) {
        if (s0 > lower) lower = s0;
    } else if (s0 < upper) {
        upper = s0;
    }
}

typedef void (*SpanClipFunction)(double& lower, double& upper, double a, double b, double c, double d);

// The span clip the fill primitives call; null until InstallSpanClipFunction.
extern SpanClipFunction gSpanClipFunction;

// Sets gSpanClipFunction to ClipSpanToHalfPlane. Answers 0.
HostErr InstallSpanClipFunction();
