// Fused black/white lines: a path on a fusing layer drawn as trimmed side
// ranges.
#include "engine/stroke_renderer.h"

#include "shell/suites.h"

void RenderTrimmedStroke(HalftoneEngine& engine, HostArt path, const HostPathStyle& style, int32_t sides) {
    // Until links trim it, a fused path is one plain stroke range.
    RenderStrokeRange(engine, path, style, sides, kStrokeWholePathFrom, kStrokeWholePathTo, 0, 0, nullptr);
}
