// A stipple dot: a disc of radius r with a value ramp from its core to its rim,
// and, with a piece factor above 1, an outer ramp out to r x factor whose flow
// vectors point back toward the centre.
#include <cmath>

#include "document/white_color.h"
#include "engine/fill_primitives_scan.h"
#include "engine/render_layers.h"
#include "shell/suites.h"

using namespace fill_scan;

int32_t RenderDot(HalftoneEngine& engine, HostArt path, const HostPathStyle& style) {
    if (!CanDraw(engine)) return 0;
    HostSegment anchor{};
    if (suites::Path->GetAnchors(path, 0, 1, &anchor) != 0) return 0;
    Vec2 c{anchor.p.x, anchor.p.y};
    Vec2::Transform(c, engine.m_documentToPixel);
    const double r = style.strokeWidth * 5 * engine.m_pixelsPerPoint;
    // A dot of no radius has no ramp to draw; a factor below 1 (or none) draws
    // the disc alone.
    if (!(r > 0) || !std::isfinite(r) || !IsFinite(c)) return 0;
    const double factor = style.miterLimit > 1 && std::isfinite(style.miterLimit) ? style.miterLimit : 1.0;
    const double R = r * factor;

    PixelBox bounds;
    bounds.Add(Vec2{c.x - R, c.y - R});
    bounds.Add(Vec2{c.x + R, c.y + R});
    IntRect box;
    if (!ClippedBox(engine, bounds, box)) return 0;

    const bool white = IsWhiteColor(style.strokeColor);
    const float core = white ? 0.0f : 256.0f;
    const float edge = white ? 256.0f : 0.0f;
    const int32_t direction = white ? -1 : 1;
    const float slope = (edge - core) / static_cast<float>(r);
    const float g = 1.0f - static_cast<float>(r / R);
    ScanShape(engine, box, {}, [&](double x, double y, int64_t k, bool painted) {
        const double dx = c.x - x, dy = c.y - y;
        const double d2 = dx * dx + dy * dy;
        if (d2 > R * R) return;
        const double d = std::sqrt(d2);
        const int16_t flow = d <= r ? int16_t{0} : PackFlowRounded(dx * g, dy * g);
        WritePixel(engine, k, static_cast<float>(slope * d + core), flow, direction, painted);
    });
    return 0;
}
