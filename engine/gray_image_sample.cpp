// The darkness sampler of CGrayImage: bilinear between pixel centres, white
// (255) being darkness 0.
#include <algorithm>
#include <cmath>

#include "engine/gray_image.h"
#include "geometry/vec2.h"

namespace {

// Where a coordinate 0..n falls between two neighbouring pixels, pixel i
// covering i..i + 1 with its centre at i + 0.5: the first one and the weight of
// the second. Between the outer centres and the image's edges the edge pixel is
// taken alone.
struct SampleSpan {
    int32_t first;
    int32_t second;
    double weight;
};

SampleSpan SpanAt(double p, int32_t n) {
    const double c = p - 0.5;
    if (!(c > 0)) return SampleSpan{0, 0, 0.0};
    if (c >= n - 1) return SampleSpan{n - 1, n - 1, 0.0};
    const double i = std::floor(c);
    const int32_t first = static_cast<int32_t>(i);
    return SampleSpan{first, first + 1, c - i};
}

}  // namespace

int32_t CGrayImage::SampleDarkness(double x, double y, const double* levelTable, double& out) const {
    out = 1.0;
    if (!m_raster || !m_pixels) return 0;
    Vec2 p{x, y};
    Vec2::Transform(p, m_documentToPixel);
    // Written so that a point that is not a number falls outside too.
    if (!(p.x >= 0 && p.x <= m_width && p.y >= 0 && p.y <= m_height)) {
        out = 0.0;
        return 1;
    }
    const SampleSpan col = SpanAt(p.x, m_width);
    const SampleSpan row = SpanAt(p.y, m_height);
    const uint8_t* top = m_pixels + int64_t{row.first} * m_width;
    const uint8_t* bottom = m_pixels + int64_t{row.second} * m_width;
    const double fx = col.weight;
    const double fy = row.weight;
    const double g = (top[col.first] * (1 - fx) + top[col.second] * fx) * (1 - fy) +
                     (bottom[col.first] * (1 - fx) + bottom[col.second] * fx) * fy;
    // Rounding may carry a blend of whole pixels a hair beyond 0..255.
    const float darkness = static_cast<float>(std::clamp(255.0 - g, 0.0, 255.0));
    double level = darkness;
    if (levelTable) {
        const float whole = std::floor(darkness);
        const double f = darkness - whole;
        const int32_t l = static_cast<int32_t>(whole);
        level = f == 0 ? levelTable[l] : f * levelTable[l + 1] + (1 - f) * levelTable[l];
    }
    out = level / 255.0;
    return 1;
}
