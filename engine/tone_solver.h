// The tone-compensation solver: after a render, the preview's gray levels over a
// rectangle of the working grid. Starting from the original image, it runs
// projected steepest-descent steps on a blurred residual: a pull toward the
// original image, plus, wherever a line value exists, a push proportional to the
// difference between the line value and the original image. A second phase adds a
// compensation plane that slowly absorbs the remaining residual. The result,
// rounded to 0..255, replaces h only where a line value exists.
//
// The work runs in one parallel region with AVX2 and FMA kernels: call it only
// after the processor check has answered yes. The region takes as many threads as
// the rectangle keeps busy, never more than the caller's OpenMP setting allows
// (engine/work_threads.h), and changes no OpenMP setting of the caller. The
// result is the same for any number of threads.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/box_blur.h"
#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// The value filling the compensation plane before the second phase: 64 x 0, so
// that the compensation starts from nothing.
constexpr float kCompensationStart = 64.0f * 0;

// R = ceil(I) pixels, the width of the blur's boxes. An interval below 1 pixel, or
// one that is not a number, gives 1 (the blur is then the identity); a huge one is
// held at kMaxBlurRadius.
constexpr int32_t kMaxBlurRadius = 1 << 20;
int32_t ToneBlurRadius(float intervalPx);
// T = 2R + 7 rounded down to a multiple of 8, the side of the descent's tiles.
int32_t ToneTileSide(int32_t radius);

// The scratch bytes the solver's blurs take over the solver rectangle, with the
// thread count a solve called from this thread would take.
uint64_t ToneSolverScratchBytes(const IntRect& solverRect, float intervalPx);

// The blurs' scratch space, kept from one solve to the next by whoever solves
// again and again (the preview engine), so that an update does not take fresh
// pages from the system each time: a solve uses it when it is large enough for
// the solve's threads and rectangle, and otherwise puts new blocks in its
// place. Blocks of more than kKeptSolverScratchBytes in all are released when
// their solve ends; the rest when the object ends.
constexpr uint64_t kKeptSolverScratchBytes = uint64_t{16} << 20;
class ToneSolverScratch {
public:
    ToneSolverScratch() = default;
    ToneSolverScratch(const ToneSolverScratch&) = delete;
    ToneSolverScratch& operator=(const ToneSolverScratch&) = delete;

    // Blocks for a blur of width x height with `radius` on `threads` threads:
    // the kept ones when they are large enough, else new ones in their place;
    // null when new ones cannot be had (the kept ones then stay).
    // `extraFloats` more per thread after each block (BoxBlurScratch::Extra).
    BoxBlurScratch* Take(int32_t threads, int32_t width, int32_t height, int32_t radius, int64_t extraFloats = 0);
    // Releases the blocks when they are larger than the bound.
    void Trim();
    bool Holds() const { return kept_ != nullptr; }

private:
    std::unique_ptr<BoxBlurScratch> kept_;
    int32_t threads_ = 0;
    uint64_t bytesPerThread_ = 0;
    int64_t extraFloats_ = 0;
};

// Work of the caller's on whole rows of the planes, done by the solve's threads
// as they come to those rows instead of in passes of its own: the threads are
// awake already, and each row is in a core's cache when the solve reads it.
// Either call may run on any thread, beside calls on other rows.
class SolveRowWork {
public:
    // Rows top .. bottom - 1 of the solver rectangle, before the solve reads or
    // writes any plane on them; every row of it once (also when the scratch
    // cannot be had, before the solve answers so).
    virtual void BeforeSolverRows(int32_t top, int32_t bottom) const = 0;
    // Rows top .. bottom - 1 of the output rectangle, once their levels are
    // stored and no thread reads r any more; every row of it once.
    virtual void AfterOutputRows(int32_t top, int32_t bottom) const = 0;

protected:
    ~SolveRowWork() = default;
};

// RunToneCompensation over planes that start at the grid's pixel (0, 0) and have
// `stride` elements per row; `intervalPx` is I, the line interval in grid pixels,
// and `stepFactor` k = I / 64.
HostErr SolveToneCompensation(int32_t stride, const IntRect& outputRect, const IntRect& solverRect,
                              float intervalPx, float stepFactor, const uint8_t* o, int16_t* h, float* x,
                              float* r, float* Ap, const float* s, float* c, ToneSolverScratch* kept = nullptr,
                              const SolveRowWork* rowWork = nullptr);

// The solver: x = h over the solver rectangle; six rounds of residual, blur, gradient, blur
// and tile step; c = kCompensationStart; ten rounds with the compensated residual,
// c absorbing 0.75 of the blurred residual in rounds 0, 3, 6 and 9; then h from x
// over the output rectangle where a line value exists.
//
// The solver rectangle's sides are multiples of 8 within the planes; the output
// rectangle lies inside it. Answers 0, or 'MEMO' when the blurs' scratch space
// cannot be had (it is taken once, before any plane is touched, from `kept` when
// given and large enough): h, x, r, Ap and c are then left as `rowWork`, when
// given, leaves them.
HostErr RunToneCompensation(const TonePlanes& planes, const IntRect& outputRect, const IntRect& solverRect,
                            float intervalPx, float stepFactor, ToneSolverScratch* kept = nullptr,
                            const SolveRowWork* rowWork = nullptr);
