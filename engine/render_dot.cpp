// A stipple dot: a disc of radius r with a value ramp from its core to its rim,
// and, with a piece factor above 1, an outer ramp out to r x factor whose flow
// vectors point back toward the centre.
#include <cmath>

#include "document/white_color.h"
#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/render_layers.h"
#include "shell/suites.h"

int32_t RenderDot(HalftoneEngine& engine, HostArt path, const HostPathStyle& style) {
    HostSegment anchor{};
    if (suites::Path->GetAnchors(path, 0, 1, &anchor) != 0) return 0;
    Vec2 c{anchor.p.x, anchor.p.y};
    Vec2::Transform(c, engine.m_documentToPixel);
    const double r = style.strokeWidth * 5 * engine.m_pixelsPerPoint;
    // A dot of no radius has no ramp to draw; a factor below 1 (or none) draws
    // the disc alone.
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return 0;
    const double factor = style.miterLimit > 1 && std::isfinite(style.miterLimit) ? style.miterLimit : 1.0;
    FillDot(engine, c, r, r * factor, IsWhiteColor(style.strokeColor) ? 1 : 0);
    return 0;
}
