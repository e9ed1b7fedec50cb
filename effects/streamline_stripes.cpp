/*
 * Turns the relaxed phase field into a fine stripe image, and finds stripe crests in the same
 * field. Each cell adds a plane wave windowed by a Gaussian over a square of 33 fine pixels,
 * centred at kStripeScale fine pixels per cell step. The wave's phase is the cell's phasor
 * advanced by its wavevector. RenderStripeField splits the image into bands of rows that threads
 * fill independently. FindCrest works in cell units, moving a point along the nearest cell's
 * wavevector with Newton steps toward a crest of the summed waves.
 */
#include "effects/streamline_stripes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kReach = 16;  // window half size in fine pixels

struct Window {
    float w[2 * kReach + 1];
    Window() {
        for (int32_t d = -kReach; d <= kReach; ++d) {
            const double x = static_cast<double>(d) / kStripeScale;
            // The weight is exp(−(d/kStripeScale)²), a Gaussian whose scale is one cell step.
            w[d + kReach] = static_cast<float>(std::exp(-x * x));
        }
    }
};

// Adds one cell's window rows y0 .. y1 (fine rows, inside the image).
void AddCell(float* image, int32_t m, const StreamlineCell& c, int32_t cx, int32_t cy, int32_t y0, int32_t y1,
             const Window& window) {
    const int32_t x0 = std::max(0, cx - kReach), x1 = std::min(m - 1, cx + kReach);
    // The wavevector is per cell, so each fine pixel turns the phase by kx/kStripeScale.
    const double stepRe = std::cos(c.kx / kStripeScale), stepIm = std::sin(c.kx / kStripeScale);
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t dy = y - cy;
        const float wy = window.w[dy + kReach];
        // The row's starting phasor is the cell phasor turned by ky·dy/kStripeScale.
        const double a = c.ky * dy / kStripeScale;
        const double rowRe = c.re * std::cos(a) - c.im * std::sin(a);
        const double rowIm = c.re * std::sin(a) + c.im * std::cos(a);
        float* row = image + int64_t{y} * m;
        // To the right of the centre, then to the left, one turn a pixel.
        double re = rowRe, im = rowIm;
        // The rotation is applied by recurrence rather than trigonometry per pixel. The loop
        // starts at cx even when cx is left of x0, so the phase is right when writing begins.
        for (int32_t x = cx; x <= x1; ++x) {
            if (x >= x0) row[x] += wy * window.w[x - cx + kReach] * static_cast<float>(re);
            const double r = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = r;
        }
        re = rowRe, im = rowIm;
        // The left-hand walk turns backward by the conjugate step before writing each pixel. The x
        // <= x1 test covers a centre right of the image.
        for (int32_t x = cx - 1; x >= x0; --x) {
            const double r = re * stepRe + im * stepIm;
            im = im * stepRe - re * stepIm;
            re = r;
            if (x <= x1) row[x] += wy * window.w[x - cx + kReach] * static_cast<float>(re);
        }
    }
}

}  // namespace

// Every cell whose window meets the rows, in cell order.
void RenderStripeRows(float* image, int32_t m, int32_t y0, int32_t y1, const StreamlineCell* cells, int32_t h,
                      int32_t l) {
    // Built once, on first use.
    static const Window window;
    // Only this band's rows are cleared. Each band sums every cell reaching it, which lets bands
    // be rendered independently.
    std::fill(image + int64_t{y0} * m, image + int64_t{y1 + 1} * m, 0.0f);
    // Cell rows whose centre cy lies within kReach of y0..y1; i0 rounds (y0 − kReach)/kStripeScale
    // upward.
    const int32_t i0 = std::max(0, (y0 - kReach + kStripeScale - 1) / kStripeScale);
    const int32_t i1 = std::min(l - 1, (y1 + kReach) / kStripeScale);
    for (int32_t i = i0; i <= i1; ++i) {
        const int32_t cy = i * kStripeScale;
        const int32_t r0 = std::max(y0, cy - kReach), r1 = std::min(y1, cy + kReach);
        if (r0 > r1) continue;
        for (int32_t j = 0; j < h; ++j) AddCell(image, m, cells[int64_t{i} * h + j], j * kStripeScale, cy, r0, r1, window);
    }
}

int32_t StripeBandRows(int32_t o, int32_t threads) {
    const int32_t bands = std::max(1, threads);
    // Aims for about four bands per thread so the dynamic schedule can balance them, and never
    // fewer than kStripeScale rows. For example, o = 801 with 8 threads gives 26 rows.
    return std::max(kStripeScale, (o + bands * 4 - 1) / (bands * 4));
}

void RenderStripeField(float* image, int32_t m, int32_t o, const StreamlineCell* cells, int32_t h, int32_t l,
                       int32_t threads) {
    if (m <= 0 || o <= 0) return;
    const int32_t bands = std::max(1, threads);
    // Each thread renders its own rows only.
    const int32_t bandRows = StripeBandRows(o, bands);
    const int32_t bandCount = (o + bandRows - 1) / bandRows;
#pragma omp parallel for num_threads(bands) schedule(dynamic, 1) if (bands > 1)
    for (int32_t b = 0; b < bandCount; ++b) {
        const int32_t y0 = b * bandRows, y1 = std::min(o - 1, y0 + bandRows - 1);
        RenderStripeRows(image, m, y0, y1, cells, h, l);
    }
}

int64_t NearestCell(int32_t h, int32_t l, const Vec2& p) {
    // A NaN coordinate goes to 0. Otherwise the point is rounded and clamped into the grid.
    const double x = std::isnan(p.x) ? 0.0 : std::clamp(std::round(p.x), 0.0, static_cast<double>(h - 1));
    const double y = std::isnan(p.y) ? 0.0 : std::clamp(std::round(p.y), 0.0, static_cast<double>(l - 1));
    return static_cast<int64_t>(y) * h + static_cast<int64_t>(x);
}

int32_t FindCrest(const StreamlineCell* cells, int32_t h, int32_t l, int32_t sign, Vec2& p, double& value) {
    value = 0;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    // Uses the cells within about 2 of p. For example, x = 3.4 takes columns 2 to 5.
    const int32_t c0 = std::max(0, static_cast<int32_t>(std::ceil(p.x)) - 2);
    const int32_t c1 = std::min(static_cast<int32_t>(std::floor(p.x)) + 2, h - 1);
    const int32_t r0 = std::max(0, static_cast<int32_t>(std::ceil(p.y)) - 2);
    const int32_t r1 = std::min(static_cast<int32_t>(std::floor(p.y)) + 2, l - 1);
    const StreamlineCell& nearest = cells[NearestCell(h, l, p)];
    Vec2 u{nearest.kx, nearest.ky};
    Vec2::Normalize(u);
    int32_t limit = 7;
    int32_t steps = 0;
    double d = 1;
    while (std::fabs(d) > 0.001 && steps < limit) {
        double f = 0, f1 = 0, f2 = 0;
        for (int32_t i = r0; i <= r1; ++i) {
            for (int32_t j = c0; j <= c1; ++j) {
                const StreamlineCell& c = cells[int64_t{i} * h + j];
                const double dx = p.x - j, dy = p.y - i;
                // f sums the Gaussian-weighted cos θ. f1 and f2 are its first and second
                // derivatives along u, using dn/dt = n·s and dθ/dt = k·u. The −2n term relies on u
                // having unit length.
                const double n = std::exp(-(dx * dx + dy * dy));
                const double s = -2 * (dx * u.x + dy * u.y);
                const double kd = c.kx * dx + c.ky * dy;
                const double ck = std::cos(kd), sk = std::sin(kd);
                // theta = phase + k . d, the phase given by the unit phasor.
                const double cosT = c.re * ck - c.im * sk, sinT = c.im * ck + c.re * sk;
                const double y = c.kx * u.x + c.ky * u.y;
                f += n * cosT;
                f1 += n * s * cosT - n * y * sinT;
                f2 += cosT * (n * s * s - 2 * n) - 2 * n * s * y * sinT - n * y * y * cosT;
            }
        }
        // value holds f at the point before the move that ends the loop.
        value = f;
        // sign picks which extreme is sought: the step climbs sign·f.
        f1 *= sign;
        f2 *= sign;
        // Newton steps are taken only where sign·f curves downward, clamped to ±0.25 cells; for
        // example, f1 = 0.2 and f2 = −2 give 0.1. Elsewhere the point moves a fixed step uphill,
        // and positive curvature also allows up to 20 steps instead of 7.
        if (f2 == 0) {
            d = f1 > 0 ? 0.1 : -0.1;
        } else if (f2 > 0) {
            if (limit < 20) ++limit;
            d = f1 > 0 ? 0.25 : -0.25;
        } else {
            d = std::clamp(-f1 / f2, -0.25, 0.25);
        }
        p.x += d * u.x;
        p.y += d * u.y;
        ++steps;
    }
    return steps;
}
