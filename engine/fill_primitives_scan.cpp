#include "engine/fill_primitives_scan.h"

namespace fill_scan {

namespace {

// The low 8 bits of an integer-valued component; 0 for one that is not finite.
uint32_t LowByte(double v) {
    // Within 32 bits the integer's own low byte is the one the remainder keeps.
    if (std::fabs(v) < 2147483648.0) return static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFu;
    if (!std::isfinite(v)) return 0;
    const double wrapped = std::fmod(v, 256.0);  // exact: v is an integer
    return static_cast<uint32_t>(static_cast<int32_t>(wrapped)) & 0xFFu;
}

}  // namespace

bool CanDraw(const RenderFields& f) {
    return f.value && f.tag && f.flow && f.intervalPx > 0 && f.halfIntervalPx > 0 && std::isfinite(f.intervalPx) &&
           std::isfinite(f.halfIntervalPx);
}

bool ClippedBox(const RenderFields& f, const PixelBox& box, IntRect& out) {
    const IntRect& clip = f.clip;
    const auto real = [](int32_t v) { return static_cast<double>(v); };
    const double left = std::max({std::ceil(box.minX), real(clip.left), 0.0});
    const double right = std::min({std::floor(box.maxX), real(clip.right) - 1, real(f.width) - 1});
    const double top = std::max({std::ceil(box.minY), real(clip.top), 0.0});
    const double bottom = std::min({std::floor(box.maxY), real(clip.bottom) - 1, real(f.height) - 1});
    // NaN sides fail these tests too.
    if (!(left <= right) || !(top <= bottom)) return false;
    out = IntRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right) + 1,
                  static_cast<int32_t>(bottom) + 1};
    return true;
}

bool QuadIsDrawable(const StrokeQuad& q) {
    if (!AllFinite(q.P, q.A0, q.A1, q.B0, q.B1, q.d, q.wA0, q.wB0, q.wA1, q.wB1, q.arc0, q.arc1)) return false;
    if (q.d.x == 0 && q.d.y == 0) return false;
    // Twice the polygon's signed area: a quad whose ends coincide has none, and
    // only pixels exactly on its one line would pass its edges.
    const double area = Vec2::Cross(q.A0, q.A1) + Vec2::Cross(q.A1, q.B1) + Vec2::Cross(q.B1, q.B0) +
                        Vec2::Cross(q.B0, q.A0);
    return area != 0;
}

bool StrokeQuadBox(const RenderFields& f, const StrokeQuad& quad, IntRect& box) {
    PixelBox bounds;
    for (const Vec2& p : {quad.A0, quad.A1, quad.B0, quad.B1}) bounds.Add(p);
    return ClippedBox(f, bounds, box);
}

void ClipSpan(double& lower, double& upper, const SpanEdge& edge, double y) {
    const SpanClipFunction clip = gSpanClipFunction ? gSpanClipFunction : ClipSpanToHalfPlane;
    clip(lower, upper, edge.a, edge.b, edge.c, y);
}

int16_t PackFlow(double x, double y) {
    const uint32_t word = LowByte(std::trunc(x)) | (LowByte(std::trunc(y)) << 8);
    return static_cast<int16_t>(static_cast<uint16_t>(word));
}

int16_t PackFlowRounded(double x, double y) { return PackFlow(std::round(x), std::round(y)); }

int16_t NegateFlow(int16_t flow) {
    const auto word = static_cast<uint16_t>(flow);
    const uint32_t x = (0x100u - (word & 0xFFu)) & 0xFFu;
    const uint32_t y = (0x100u - (word >> 8)) & 0xFFu;
    return static_cast<int16_t>(static_cast<uint16_t>(x | (y << 8)));
}

}  // namespace fill_scan
