// Fused black/white ribbons of a trimmed stroke.
#include "engine/stroke_renderer.h"

void RenderTrimmedStroke(HalftoneEngine& /*engine*/, HostArt /*path*/, const HostPathStyle& /*style*/,
                         int32_t /*sides*/) {}
