/*
 * The out-of-line parts of the fill scan helpers: the low byte of a component beyond 32 bits, and
 * the span clip through whichever function is installed.
 */
#include "engine/fill_primitives_scan.h"

namespace fill_scan {

uint32_t LowByteOfInteger(double v) {
    if (!std::isfinite(v)) return 0;
    const double integer = std::trunc(v);
    if (std::fabs(integer) < 2147483648.0) return static_cast<uint32_t>(static_cast<int32_t>(integer)) & 0xFFu;
    // Reducing modulo 256 keeps the sign, so the int32 cast is in range and its low byte matches
    // the integer's.
    const double wrapped = std::fmod(integer, 256.0);  // exact: an integer
    return static_cast<uint32_t>(static_cast<int32_t>(wrapped)) & 0xFFu;
}

void ClipSpan(double& lower, double& upper, const SpanEdge& edge, double y) {
    // With no function installed, the engine's own half-plane clip is used.
    const SpanClipFunction clip = gSpanClipFunction ? gSpanClipFunction : ClipSpanToHalfPlane;
    clip(lower, upper, edge.a, edge.b, edge.c, y);
}

}  // namespace fill_scan
