// The placement loop of the stipple dots, then their relaxation.
#include <algorithm>
#include <cmath>

#include "effects/stipple_placer.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "effects/stipple_random.h"

namespace {

constexpr int32_t kRelaxations = 3;

// The mean of the non-zero bytes of column x over the rows y - 3 .. y + 3.
float ColumnDensity(const uint8_t* data, int32_t width, int32_t height, int32_t x, int32_t y) {
    int32_t sum = 0, count = 0;
    const int32_t last = std::min(height - 1, y + 3);
    for (int32_t row = std::max(0, y - 3); row <= last; ++row) {
        const uint8_t v = data[int64_t{row} * width + x];
        if (v == 0) continue;
        sum += v;
        ++count;
    }
    return count > 0 ? static_cast<float>(sum) / static_cast<float>(count) : 0.0f;
}

// 6 window pixels where the window is at least a quarter dark, growing to 18
// as it lightens.
float DotRadius(float density) {
    if (density >= 64) return 6.0f;
    const float grow = density > 0 ? std::sqrt(64.0f / density) : 3.0f;
    return 6.0f * std::clamp(grow, 1.0f, 3.0f);
}

float Jitter(StippleRandom& random, float r) {
    return (static_cast<float>(random.Next() & 0x3FFF) / 65535.0f - 0.125f) * r;
}

}  // namespace

void PlaceStipples(StipplePlacer& placer, StipplePointStore& store, const uint8_t* data, int32_t width,
                   int32_t height) {
    store.SetCount(0);
    StippleRandom random(kStippleSeed);
    int32_t x = 0, y = 0;
    while (placer.Seed()) {
        while (placer.Top(x, y)) {
            const float r = DotRadius(ColumnDensity(data, width, height, x, y));
            const float jx = static_cast<float>(x) + Jitter(random, r);
            const float jy = static_cast<float>(y) + Jitter(random, r);
            if (!store.Add(jx, jy, r)) return;
            placer.Place(jx, jy, r, data);
        }
    }
}

void GenerateStipples(int32_t* owners, StipplePlacer& placer, StipplePointStore& store, const uint8_t* data,
                      int32_t width, int32_t height) {
    PlaceStipples(placer, store, data, width, height);
    for (int32_t i = 0; i < kRelaxations; ++i) RelaxStipples(store, data, owners, width, height);
}
