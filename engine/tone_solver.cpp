// The solver's two phases over the solver rectangle, and the store over the
// output rectangle.
#include "engine/tone_solver.h"

#include <omp.h>

#include <cassert>
#include <cmath>

#include "engine/box_blur.h"
#include "engine/fill_float_rows.h"
#include "engine/tone_solver_regions.h"
#include "engine/tone_solver_tile_step.h"

namespace {

constexpr int kPlainRounds = 6;
constexpr int kCompensatedRounds = 10;
constexpr int kCompensateEvery = 3;

[[maybe_unused]] bool Inside(const IntRect& inner, const IntRect& outer) {
    return IntRect::IsEmpty(inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                       inner.right <= outer.right && inner.bottom <= outer.bottom);
}

[[maybe_unused]] bool IsSolverRect(const IntRect& rect, int32_t stride) {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= stride && rect.left % 8 == 0 && rect.top % 8 == 0 &&
           rect.right % 8 == 0 && rect.bottom % 8 == 0;
}

// One rectangle of the planes, as the blur sees it.
struct BlurArea {
    int64_t first;  // element of the rectangle's top-left pixel
    int32_t stride, width, height, radius;
};

// r = blur(r), then the gradient, then Ap = blur(r), then the tile step.
HostErr DescentRound(const TonePlanes& p, const IntRect& rect, const BlurArea& area, float stepFactor,
                     bool compensate, int32_t tileSide) {
    float* r = p.r + area.first;
    if (HostErr err = BoxBlur4(r, r, area.stride, area.width, area.height, area.radius)) return err;
    if (compensate)
        ParallelGradientCompensate(p, rect, stepFactor);
    else
        ParallelGradient(p, rect, stepFactor);
    if (HostErr err = BoxBlur4(r, p.Ap + area.first, area.stride, area.width, area.height, area.radius))
        return err;
    ParallelTileDescentStep(p, rect, tileSide);
    return 0;
}

}  // namespace

int32_t ToneBlurRadius(float intervalPx) {
    if (!(intervalPx > 1.0f)) return 1;
    const double r = std::ceil(static_cast<double>(intervalPx));
    return r >= kMaxBlurRadius ? kMaxBlurRadius : static_cast<int32_t>(r);
}

int32_t ToneTileSide(int32_t radius) {
    assert(radius >= 1 && radius <= kMaxBlurRadius);
    return (2 * radius + 7) / 8 * 8;
}

uint64_t ToneSolverScratchBytes(const IntRect& solverRect, float intervalPx) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    return BoxBlurScratchBytes(solverRect.right - solverRect.left, solverRect.bottom - solverRect.top,
                               ToneBlurRadius(intervalPx), omp_get_num_procs());
}

HostErr SolveToneCompensation(int32_t stride, const IntRect& outputRect, const IntRect& solverRect,
                              float intervalPx, float stepFactor, const uint8_t* o, int16_t* h, float* x,
                              float* r, float* Ap, const float* s, float* c) {
    omp_set_num_threads(omp_get_num_procs());
    return RunToneCompensation(TonePlanes{stride, o, h, x, r, Ap, s, c}, outputRect, solverRect, intervalPx,
                               stepFactor);
}

HostErr RunToneCompensation(const TonePlanes& p, const IntRect& outputRect, const IntRect& solverRect,
                            float intervalPx, float stepFactor) {
    if (IntRect::IsEmpty(solverRect)) return 0;
    assert(IsSolverRect(solverRect, p.stride) && Inside(outputRect, solverRect));
    assert(p.o && p.h && p.x && p.r && p.Ap && p.s && p.c);
    const int32_t radius = ToneBlurRadius(intervalPx);
    const int32_t tileSide = ToneTileSide(radius);
    const BlurArea area{int64_t{solverRect.top} * p.stride + solverRect.left, p.stride,
                        solverRect.right - solverRect.left, solverRect.bottom - solverRect.top, radius};

    ParallelToFloat(p, solverRect);
    for (int round = 0; round < kPlainRounds; ++round) {
        ParallelResidual(p, solverRect);
        if (HostErr err = DescentRound(p, solverRect, area, stepFactor, false, tileSide)) return err;
    }
    FillFloatRows(p.c + area.first, kCompensationStart, area.width, area.stride, area.height);
    for (int round = 0; round < kCompensatedRounds; ++round) {
        ParallelResidualCompensated(p, solverRect);
        const bool compensate = round % kCompensateEvery == 0;
        if (HostErr err = DescentRound(p, solverRect, area, stepFactor, compensate, tileSide)) return err;
    }
    ParallelStoreHalftone(p, outputRect);
    return 0;
}
