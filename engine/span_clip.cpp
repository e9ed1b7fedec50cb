#include "engine/span_clip.h"

SpanClipFunction gSpanClipFunction = nullptr;

void ClipSpanToHalfPlane(double& lower, double& upper, double a, double b, double c, double d) {
    if (c == 0) return;
    const double s0 = (b * d + a) / c;
    if (c > 0) {
        if (s0 > lower) lower = s0;
    } else if (s0 < upper) {
        upper = s0;
    }
}

HostErr InstallSpanClipFunction() {
    gSpanClipFunction = ClipSpanToHalfPlane;
    return 0;
}
