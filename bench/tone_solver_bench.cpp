// The tone-compensation solver over a 2000 x 3000 grid beside a STREAM-style copy
// of the same number of bytes over planes of the same total size, in one run, so
// that the solver's distance from the memory-bandwidth bound can be read off:
// both report bytes per second, and with the same bytes their times compare
// directly. The box blur is timed on its own as well. All use one thread per
// processor, as the solver sets it.
//
//   build/bench/bench_tone_solver_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/stream_copy.h"
#include "engine/box_blur.h"
#include "engine/halftone_engine.h"
#include "engine/tone_solver.h"
#include "geometry/aligned_block.h"
#include "shell/cpu_features.h"

namespace {

constexpr int32_t kWidth = 2000, kHeight = 3000;  // multiples of 8: stride and rows as they are
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;

// Bytes per pixel each pass reads plus writes (the STREAM convention), as the
// kernels stream them; a tile's second read of r comes from cache.
constexpr int64_t kToFloat = 2 + 4;                     // h -> x
constexpr int64_t kResidual = 4 + 2 + 4 + 4;            // x, h -> x, r
constexpr int64_t kResidualCompensated = 4 + 2 + 4 + 4 + 4 + 4;  // x, h, c, s -> x, r
constexpr int64_t kBlur = 2 * (4 + 4);                  // rows, then columns, each read and written
constexpr int64_t kGradient = 4 + 4 + 1 + 4 + 4;        // r, s, o, x -> r
constexpr int64_t kGradientCompensate = kGradient + 4 + 4;  // and c -> c
constexpr int64_t kTileStep = 4 + 4 + 4 + 4;            // r, Ap, x -> x
constexpr int64_t kFill = 4;                            // -> c
constexpr int64_t kStore = 4 + 4 + 2 + 2;               // s, x, h -> h
constexpr int64_t kRound = kBlur + kBlur + kTileStep;   // besides residual and gradient
constexpr int64_t kSolverBytesPerPixel =
    kToFloat + 6 * (kResidual + kGradient + kRound) + kFill +
    10 * (kResidualCompensated + kRound) + 4 * kGradientCompensate + 6 * kGradient + kStore;

template <typename T>
T* AllocPlane(int64_t count) {
    void* block = nullptr;
    AllocAlignedBlock(static_cast<uint64_t>(count) * sizeof(T), &block, "bench");
    return static_cast<T*>(block);
}

// A grid with a noisy gradient for the original image and lines every
// `interval` rows, their values ramping from 0 at the centre to 256 at the edges.
struct Grid {
    uint8_t* o = AllocPlane<uint8_t>(kPixels);
    int16_t* h = AllocPlane<int16_t>(kPixels);
    float* x = AllocPlane<float>(kPixels);
    float* r = AllocPlane<float>(kPixels);
    float* Ap = AllocPlane<float>(kPixels);
    float* s = AllocPlane<float>(kPixels);
    float* c = AllocPlane<float>(kPixels);

    explicit Grid(int32_t interval) {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t px = 0; px < kWidth; ++px) {
                const int64_t i = int64_t{y} * kWidth + px;
                o[i] = static_cast<uint8_t>(std::clamp(px * 255 / kWidth + noise(rng), 0, 255));
                const int32_t phase = y % interval, half = interval / 2;
                const int32_t fromCentre = std::abs(phase - half / 2);
                s[i] = phase < half ? 256.0f * fromCentre / std::max(half / 2, 1) : kNoLine;
            }
    }
    ~Grid() {
        for (void* p : {static_cast<void*>(o), static_cast<void*>(h), static_cast<void*>(x), static_cast<void*>(r),
                        static_cast<void*>(Ap), static_cast<void*>(s), static_cast<void*>(c)})
            FreeAlignedBlock(p);
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    void ResetLevels() {
        for (int64_t i = 0; i < kPixels; ++i) h[i] = o[i];
    }
};

void BM_SolveToneCompensation(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const float interval = static_cast<float>(state.range(0));
    Grid grid(static_cast<int32_t>(state.range(0)));
    const IntRect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        state.PauseTiming();
        grid.ResetLevels();
        state.ResumeTiming();
        const HostErr err = SolveToneCompensation(kWidth, all, all, interval, interval / 64.0f, grid.o, grid.h,
                                                  grid.x, grid.r, grid.Ap, grid.s, grid.c);
        if (err) state.SkipWithError("solver failed");
        benchmark::DoNotOptimize(grid.h);
    }
    state.SetBytesProcessed(state.iterations() * kSolverBytesPerPixel * kPixels);
    state.counters["bytes_per_pixel"] = static_cast<double>(kSolverBytesPerPixel);
}

// Copies float planes of the grid's size round a ring of seven, as large in all
// as the solver's planes, until as many bytes have been read and written as one
// solve streams.
void BM_StreamCopySolverBytes(benchmark::State& state) {
    constexpr int kRing = 7;
    std::vector<float*> planes;
    for (int i = 0; i < kRing; ++i) {
        planes.push_back(AllocPlane<float>(kPixels));
        std::memset(planes.back(), 0, static_cast<size_t>(kPixels) * sizeof(float));
    }
    const int64_t floats = kSolverBytesPerPixel * kPixels / 8;  // each float copied is 8 bytes moved
    omp_set_num_threads(omp_get_num_procs());
    for (auto _ : state) {
        bench_support::CopyAroundRing(planes, kPixels, floats);
        benchmark::DoNotOptimize(planes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * floats * 8);
    for (float* p : planes) FreeAlignedBlock(p);
}

void BM_BoxBlur4(benchmark::State& state) {
    if (!HasAvx2()) {
        state.SkipWithError("no AVX2");
        return;
    }
    const int32_t radius = static_cast<int32_t>(state.range(0));
    float* plane = AllocPlane<float>(kPixels);
    for (int64_t i = 0; i < kPixels; ++i) plane[i] = static_cast<float>(i % 251);
    omp_set_num_threads(omp_get_num_procs());
    for (auto _ : state) {
        if (BoxBlur4(plane, plane, kWidth, kWidth, kHeight, radius)) state.SkipWithError("blur failed");
        benchmark::DoNotOptimize(plane);
    }
    state.SetBytesProcessed(state.iterations() * kBlur * kPixels);
    FreeAlignedBlock(plane);
}

}  // namespace

// Line intervals of 8 and 32 grid pixels.
BENCHMARK(BM_SolveToneCompensation)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreamCopySolverBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlur4)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
