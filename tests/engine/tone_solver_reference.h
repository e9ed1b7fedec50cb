// Straightforward scalar versions of the solver's formulas and of the box blur,
// written from their definitions, and a small set of planes to run them on.
#pragma once

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <random>
#include <vector>

#include "engine/box_blur.h"
#include "engine/halftone_engine.h"
#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"
#include "shell/cpu_features.h"

namespace tone_test {

// Tests that run the AVX2 kernels skip on a processor without them. They run with
// two threads unless they choose a count (results do not depend on it, and many
// small regions on a busy machine are slow with one thread per processor), and
// leave the thread count as they found it.
class Avx2Test : public testing::Test {
protected:
    void SetUp() override {
        if (!HasAvx2()) GTEST_SKIP() << "the processor has no AVX2 and FMA";
        savedThreads_ = omp_get_max_threads();
        omp_set_num_threads(2);
    }
    void TearDown() override {
        if (savedThreads_ > 0) omp_set_num_threads(savedThreads_);
    }

private:
    int savedThreads_ = 0;
};

// Avx2Test run twice, the processor check answering no to AVX-512 and then
// yes: the kernels in 8-float and in 16-float vectors, whose results must be
// the same bits. The second run skips where the processor lacks AVX-512.
class VectorWidthTest : public Avx2Test, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Avx2Test::SetUp();
        if (IsSkipped()) return;
        if (GetParam() && !HasAvx512()) GTEST_SKIP() << "the processor has no AVX-512 (F, VL, DQ, BW)";
        OverrideHasAvx512(GetParam() ? 1 : 0);
    }
    void TearDown() override {
        OverrideHasAvx512(-1);
        Avx2Test::TearDown();
    }
};

// Names the two runs of a VectorWidthTest.
inline std::string VectorWidthName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Avx512" : "Avx2";
}

// Runs `run` with AVX-512 overridden off and then on (call only where the
// processor has it), answering whether the two results are the same bits.
template <typename Run>
bool SameBitsWithEitherWidth(Run run) {
    OverrideHasAvx512(0);
    const auto narrow = run();
    OverrideHasAvx512(1);
    const auto wide = run();
    OverrideHasAvx512(-1);
    return narrow.size() == wide.size() &&
           std::memcmp(narrow.data(), wide.data(), narrow.size() * sizeof(narrow[0])) == 0;
}

// The seven planes of a grid of `stride` x `rows` pixels, with every scratch plane
// preset to a value no step would produce, so that a read of an unset pixel shows.
struct Planes {
    int32_t stride = 0, rows = 0;
    std::vector<uint8_t> o;
    std::vector<int16_t> h;
    std::vector<float> x, r, Ap, s, c;

    Planes(int32_t stride_, int32_t rows_) : stride(stride_), rows(rows_) {
        const size_t n = static_cast<size_t>(stride) * rows;
        o.assign(n, 0);
        h.assign(n, 0);
        x.assign(n, 1e30f);
        r.assign(n, 1e30f);
        Ap.assign(n, 1e30f);
        s.assign(n, kNoLine);
        c.assign(n, 1e30f);
    }
    TonePlanes View() { return {stride, o.data(), h.data(), x.data(), r.data(), Ap.data(), s.data(), c.data()}; }
    size_t At(int32_t px, int32_t py) const { return static_cast<size_t>(py) * stride + px; }
};

// An original image with smooth and noisy parts, and lines every `period` rows
// with values inside lines, on their fringes and none between them.
inline void FillScene(Planes& p, int32_t period, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-20, 20);
    std::uniform_real_distribution<float> inside(0.0f, 256.0f);
    for (int32_t py = 0; py < p.rows; ++py)
        for (int32_t px = 0; px < p.stride; ++px) {
            const size_t i = p.At(px, py);
            const int level = std::clamp(px * 255 / std::max(p.stride - 1, 1) + noise(rng), 0, 255);
            p.o[i] = static_cast<uint8_t>(level);
            p.h[i] = static_cast<int16_t>(level);
            const int32_t phase = py % period;
            if (phase < period / 2)
                p.s[i] = inside(rng);
            else if (phase == period / 2)
                p.s[i] = (px % 3 == 0) ? -40.0f : 300.0f;
        }
}

template <typename Each>
void ForPixels(const IntRect& rect, Each each) {
    for (int32_t py = rect.top; py < rect.bottom; ++py)
        for (int32_t px = rect.left; px < rect.right; ++px) each(px, py);
}

inline float Clamped(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 255.0f ? v : 255.0f;
}

inline void RefToFloat(Planes& p, const IntRect& rect) {
    ForPixels(rect, [&](int32_t px, int32_t py) {
        const size_t i = p.At(px, py);
        p.x[i] = static_cast<float>(p.h[i]);
    });
}

inline void RefResidual(Planes& p, const IntRect& rect) {
    ForPixels(rect, [&](int32_t px, int32_t py) {
        const size_t i = p.At(px, py);
        p.x[i] = Clamped(p.x[i]);
        p.r[i] = p.x[i] - static_cast<float>(p.h[i]);
    });
}

inline void RefResidualCompensated(Planes& p, const IntRect& rect) {
    ForPixels(rect, [&](int32_t px, int32_t py) {
        const size_t i = p.At(px, py);
        p.x[i] = Clamped(p.x[i]);
        p.r[i] = p.s[i] != kNoLine ? p.x[i] - (static_cast<float>(p.h[i]) + p.c[i]) : 0.0f;
    });
}

inline void RefGradient(Planes& p, const IntRect& rect, float k, bool compensate) {
    ForPixels(rect, [&](int32_t px, int32_t py) {
        const size_t i = p.At(px, py);
        if (p.s[i] == kNoLine) {
            p.r[i] = 0.0f;
            return;
        }
        if (compensate) p.c[i] = static_cast<float>(std::fma(-0.75, double{p.r[i]}, double{p.c[i]}));
        float g = static_cast<float>(std::fma(double{k}, double{p.s[i]} - static_cast<double>(p.o[i]), double{p.r[i]}));
        const float xv = p.x[i];
        if ((xv <= 0.0f && g > 0.0f) || (xv >= 255.0f && g < 0.0f)) g = 0.0f;
        p.r[i] = g;
    });
}

// The tile step as written: tiles of side T, the last ones reaching the edges;
// lane sums in float with fused multiply-add; no step when E is 0 or the step
// would not go downhill by a finite amount.
inline void RefTileStep(Planes& p, const IntRect& rect, int32_t side) {
    const int32_t w = rect.right - rect.left, hgt = rect.bottom - rect.top;
    const int32_t nx = std::max(1, w / side), ny = std::max(1, hgt / side);
    for (int32_t t = 0; t < nx * ny; ++t) {
        const int32_t tx = t % nx, ty = t / nx;
        const IntRect tile{rect.left + tx * side, rect.top + ty * side,
                           tx == nx - 1 ? rect.right : rect.left + (tx + 1) * side,
                           ty == ny - 1 ? rect.bottom : rect.top + (ty + 1) * side};
        float lanesE[8] = {}, lanesF[8] = {};
        ForPixels(tile, [&](int32_t px, int32_t py) {
            const size_t i = p.At(px, py);
            const int lane = (px - tile.left) % 8;
            lanesE[lane] = std::fmaf(p.r[i], p.r[i], lanesE[lane]);
            lanesF[lane] = std::fmaf(p.r[i], p.Ap[i], lanesF[lane]);
        });
        double e = 0.0, f = 0.0;
        for (int j = 0; j < 8; ++j) {
            e += lanesE[j];
            f += lanesF[j];
        }
        if (e == 0.0 || !(f > 0.0)) continue;
        const float alpha = static_cast<float>(-e / f);
        if (!std::isfinite(alpha)) continue;
        ForPixels(tile, [&](int32_t px, int32_t py) {
            const size_t i = p.At(px, py);
            p.x[i] = std::fmaf(alpha, p.r[i], p.x[i]);
        });
    }
}

inline void RefStore(Planes& p, const IntRect& rect) {
    ForPixels(rect, [&](int32_t px, int32_t py) {
        const size_t i = p.At(px, py);
        if (p.s[i] == kNoLine) return;
        const float xv = p.x[i];
        p.h[i] = static_cast<int16_t>(xv >= 255.0f ? 255 : xv <= 0.0f ? 0 : static_cast<int>(xv + 0.5) & 0xFF);
    });
}

// The solver's sequence over the reference steps, with the blur under test.
inline void RefSolve(Planes& p, const IntRect& output, const IntRect& solver, int32_t radius, int32_t side,
                     float k) {
    const int64_t first = static_cast<int64_t>(solver.top) * p.stride + solver.left;
    const int32_t w = solver.right - solver.left, hgt = solver.bottom - solver.top;
    auto round = [&](bool compensate) {
        ASSERT_EQ(BoxBlur4(p.r.data() + first, p.r.data() + first, p.stride, w, hgt, radius), 0);
        RefGradient(p, solver, k, compensate);
        ASSERT_EQ(BoxBlur4(p.r.data() + first, p.Ap.data() + first, p.stride, w, hgt, radius), 0);
        RefTileStep(p, solver, side);
    };
    RefToFloat(p, solver);
    for (int i = 0; i < 6; ++i) {
        RefResidual(p, solver);
        round(false);
    }
    ForPixels(solver, [&](int32_t px, int32_t py) { p.c[p.At(px, py)] = 0.0f; });
    for (int i = 0; i < 10; ++i) {
        RefResidualCompensated(p, solver);
        round(i % 3 == 0);
    }
    RefStore(p, output);
}

// The combined kernel of four boxes of width R, as weights for offsets
// -(2R - 2) .. 2R - 2, summing to 1.
inline std::vector<double> BoxKernel4(int32_t radius) {
    std::vector<double> kernel{1.0};
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<double> next(kernel.size() + radius - 1, 0.0);
        for (size_t i = 0; i < kernel.size(); ++i)
            for (int32_t j = 0; j < radius; ++j) next[i + j] += kernel[i];
        kernel = next;
    }
    for (double& w : kernel) w /= std::pow(static_cast<double>(radius), 4);
    return kernel;
}

// The blur by direct convolution in double, zero outside the rectangle: rows,
// then columns. Answers the width x height result, row by row.
inline std::vector<double> NaiveBoxBlur4(const float* src, int32_t stride, int32_t width, int32_t height,
                                         int32_t radius) {
    const std::vector<double> kernel = BoxKernel4(radius);
    const int32_t reach = 2 * radius - 2;
    std::vector<double> rows(static_cast<size_t>(width) * height, 0.0), out(rows.size(), 0.0);
    for (int32_t py = 0; py < height; ++py)
        for (int32_t px = 0; px < width; ++px)
            for (int32_t e = -reach; e <= reach; ++e)
                if (px + e >= 0 && px + e < width)
                    rows[static_cast<size_t>(py) * width + px] +=
                        kernel[e + reach] * src[static_cast<size_t>(py) * stride + px + e];
    for (int32_t py = 0; py < height; ++py)
        for (int32_t px = 0; px < width; ++px)
            for (int32_t e = -reach; e <= reach; ++e)
                if (py + e >= 0 && py + e < height)
                    out[static_cast<size_t>(py) * width + px] +=
                        kernel[e + reach] * rows[static_cast<size_t>(py + e) * width + px];
    return out;
}

// The four running box sums of one line written out in float, one sum after the
// other, in the order the blur takes them: the line's values placed after 2R + 2
// zeros, each sum computing out[k] = sum of in[k + 1 .. k + R] by dropping the
// leaving value and then taking the entering one, the fourth times the scale.
// The result for pixel i is found at position i.
inline std::vector<float> RunningSums4(const std::vector<float>& values, int32_t radius) {
    const int64_t r = radius, length = static_cast<int64_t>(values.size());
    std::vector<float> line(static_cast<size_t>(length + 3 * r + 2), 0.0f);
    std::copy(values.begin(), values.end(), line.begin() + 2 * r + 2);
    const float scale = BoxBlurScale(radius);
    const int64_t count[4] = {length + 2 * r + 2, length + 2 * r, length + r, length};
    for (int q = 0; q < 4; ++q) {
        float sum = 0.0f;
        for (int64_t k = -r; k < count[q]; ++k) {
            if (k < 0) {
                sum = sum + line[static_cast<size_t>(k + r)];
                continue;
            }
            sum = (sum - line[static_cast<size_t>(k)]) + line[static_cast<size_t>(k + r)];
            line[static_cast<size_t>(k)] = q == 3 ? sum * scale : sum;
        }
    }
    line.resize(static_cast<size_t>(length));
    return line;
}

// The blur as running sums written out: every row, then every column of the
// result. Answers the width x height result, row by row.
inline std::vector<float> RunningSumBoxBlur4(const float* src, int32_t stride, int32_t width, int32_t height,
                                             int32_t radius) {
    std::vector<float> out(static_cast<size_t>(width) * height);
    std::vector<float> line(static_cast<size_t>(width));
    for (int32_t py = 0; py < height; ++py) {
        for (int32_t px = 0; px < width; ++px) line[px] = src[static_cast<size_t>(py) * stride + px];
        const std::vector<float> blurred = RunningSums4(line, radius);
        std::copy(blurred.begin(), blurred.end(), out.begin() + static_cast<ptrdiff_t>(py) * width);
    }
    line.resize(static_cast<size_t>(height));
    for (int32_t px = 0; px < width; ++px) {
        for (int32_t py = 0; py < height; ++py) line[py] = out[static_cast<size_t>(py) * width + px];
        const std::vector<float> blurred = RunningSums4(line, radius);
        for (int32_t py = 0; py < height; ++py) out[static_cast<size_t>(py) * width + px] = blurred[py];
    }
    return out;
}

}  // namespace tone_test
