// The placement loop and the relaxation of the stipple dots.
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

namespace {

// Every owned pixel with a non-zero byte, row by row, with its owner.
template <class Visit>
void ForEachOwnedPixel(StipplePointStore& store, const int32_t* owners, const uint8_t* data, int32_t width,
                       int32_t height, Visit visit) {
    for (int32_t row = 0; row < height; ++row) {
        const int64_t start = int64_t{row} * width;
        for (int32_t col = 0; col < width; ++col) {
            const int32_t o = owners[start + col];
            const uint8_t v = data[start + col];
            if (o < 0 || v == 0) continue;
            visit(store.At(o), static_cast<float>(col), static_cast<float>(row), static_cast<float>(v));
        }
    }
}

}  // namespace

void RelaxStipples(StipplePointStore& store, const uint8_t* data, int32_t* owners, int32_t width, int32_t height) {
    const int64_t pixels = int64_t{width} * height;
    std::fill(owners, owners + pixels, -1);
    const int32_t count = store.Count();
    // Each dot claims the pixels around it that no nearer dot has claimed; the
    // window's last column and row are claimed like any other.
    for (int32_t i = 0; i < count; ++i) {
        StipplePoint& p = store.At(i);
        p.weight = p.weightedX = p.weightedY = 0;
        const float reach = p.radius + 2;
        const int64_t x0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(p.x - reach)));
        const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(p.y - reach)));
        const int64_t x1 = std::min<int64_t>(width - 1, static_cast<int64_t>(std::ceil(p.x + reach)));
        const int64_t y1 = std::min<int64_t>(height - 1, static_cast<int64_t>(std::ceil(p.y + reach)));
        for (int64_t row = y0; row <= y1; ++row) {
            int32_t* owner = owners + row * width;
            const float dy = static_cast<float>(row) - p.y;
            for (int64_t col = x0; col <= x1; ++col) {
                const float dx = static_cast<float>(col) - p.x;
                const int32_t o = owner[col];
                if (o >= 0) {
                    const StipplePoint& q = store.At(o);
                    const float ox = static_cast<float>(col) - q.x, oy = static_cast<float>(row) - q.y;
                    if (!(dx * dx + dy * dy < ox * ox + oy * oy)) continue;
                }
                owner[col] = i;
            }
        }
    }
    ForEachOwnedPixel(store, owners, data, width, height, [&](StipplePoint& p, float col, float row, float v) {
        p.weight += v;
        p.weightedX += col * v;
        p.weightedY += row * v;
    });
    // A dot without weight keeps its place; its radius is held as a square so
    // that the square root below gives it back unchanged.
    for (int32_t i = 0; i < count; ++i) {
        StipplePoint& p = store.At(i);
        if (p.weight != 0) {
            p.x = p.weightedX / p.weight;
            p.y = p.weightedY / p.weight;
            p.radius = 1;
        } else {
            p.radius = p.radius * p.radius;
        }
    }
    ForEachOwnedPixel(store, owners, data, width, height, [&](StipplePoint& p, float col, float row, float) {
        const float dx = col - p.x, dy = row - p.y;
        p.radius = std::max(p.radius, dx * dx + dy * dy);
    });
    for (int32_t i = 0; i < count; ++i) store.At(i).radius = std::sqrt(store.At(i).radius);
}
