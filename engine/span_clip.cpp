/*
 * Holds the span clip reference the fill primitives call; installing it points the reference at
 * ClipSpanToHalfPlane.
 */
#include "engine/span_clip.h"

SpanClipFunction gSpanClipFunction = nullptr;

HostErr InstallSpanClipFunction() {
    gSpanClipFunction = ClipSpanToHalfPlane;
    return 0;
}
