// The level map of a layer's level profile.
#include <cassert>
#include <cmath>

#include "engine/halftone_engine.h"
#include "engine/render_layers.h"

namespace {

// Entries from `next` up to floor(x) (at most 255) on the line through
// (x0, y0) with the slope; answers the next free entry.
int32_t FillRamp(double* map, int32_t next, double x, double x0, double y0, double slope) {
    const double f = std::floor(x);
    const int32_t last = f >= 255 ? 255 : (f >= -1 ? static_cast<int32_t>(f) : -1);
    for (int32_t k = next; k <= last; ++k) map[k] = (k - x0) * slope + y0;
    return last + 1 > next ? last + 1 : next;
}

}  // namespace

void BuildLevelMap(HalftoneEngine& engine) {
    const LayerLineSettings& layer = engine.m_layerSettings;
    const int32_t count = layer.levelNodeCount < kMaxLevelNodes ? layer.levelNodeCount : kMaxLevelNodes;
    if (count <= 0) return;
    double* map = engine.m_levelMap;
    double x0 = layer.levelNodes[0].input * 2.55;
    double y0 = layer.levelNodes[0].output * 2.55;
    int32_t next = FillRamp(map, 0, x0, x0, y0, 0.0);
    for (int32_t j = 1; j < count; ++j) {
        const double x = static_cast<float>(layer.levelNodes[j].input * 255.0f / 100.0f);
        const double y = static_cast<float>(layer.levelNodes[j].output * 255.0f / 100.0f);
        // Two nodes at one input level give a step, not a division by zero.
        const double slope = x != x0 ? (y - y0) / (x - x0) : 0.0;
        if (x != x0) next = FillRamp(map, next, x, x0, y0, slope);
        x0 = x;
        y0 = y;
    }
    const double held = next > 0 ? map[next - 1] : y0;
    for (int32_t k = next; k < 256; ++k) map[k] = held;
}
