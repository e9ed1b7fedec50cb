// Stipple dots: a disc with a value ramp from its core to its rim and an outer
// ramp beyond it whose flow points back toward the centre.
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

void FillDot(RenderFields& f, Vec2 c, double r, double R, int32_t white) {
    if (!CanDraw(f) || !AllFinite(c, r, R) || !(r > 0)) return;
    PixelBox bounds;
    bounds.Add(Vec2{c.x - R, c.y - R});
    bounds.Add(Vec2{c.x + R, c.y + R});
    IntRect box;
    if (!ClippedBox(f, bounds, box)) return;

    const float core = white ? 0.0f : 256.0f;
    const float edge = white ? 256.0f : 0.0f;
    const int32_t direction = white ? -1 : 1;
    const float slope = (edge - core) / static_cast<float>(r);
    const float g = 1.0f - static_cast<float>(r / R);
    ScanShape(f, box, {}, [&](double x, double y, int64_t k, bool painted) {
        const double dx = c.x - x, dy = c.y - y;
        const double d2 = dx * dx + dy * dy;
        if (d2 > R * R) return;
        const double d = std::sqrt(d2);
        const int16_t flow = d <= r ? int16_t{0} : PackFlowRounded(dx * g, dy * g);
        WritePixel(f, k, static_cast<float>(slope * d + core), flow, direction, painted);
    });
}
