// The distance transform on grids of a few megapixels, as the stencil clean-up
// runs it over a full render (sparse and dense seeds), through the parallel
// entry, beside OpenCV's exact Euclidean transform (DIST_L2, DIST_MASK_PRECISE)
// of the same seeds with a thread per processor, when OpenCV is there. The two
// answer different questions (our offsets are nearly always, not always, the
// nearest seed's; OpenCV gives distances), so the ratio is a yardstick of cost.
//
//   scripts/bench.sh distance_transform
#include <benchmark/benchmark.h>
#include <omp.h>

#include <random>
#include <vector>

#include "bench/side_by_side.h"
#include "geometry/distance_transform.h"

#ifdef VELMAR_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

std::vector<DistanceCell> MakeGrid(int side, double seedDensity) {
    std::mt19937 rng(side);
    std::bernoulli_distribution isSeed(seedDensity);
    std::vector<DistanceCell> grid(static_cast<size_t>(side) * side);
    for (DistanceCell& cell : grid) cell = isSeed(rng) ? kDistanceSeed : kDistanceFar;
    return grid;
}

template <void (*Transform)(DistanceCell*, const IntRect&, int32_t)>
void BM_Transform(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<DistanceCell> input = MakeGrid(side, static_cast<double>(state.range(1)) / 1000.0);
    std::vector<DistanceCell> grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid = input;
        state.ResumeTiming();
        Transform(grid.data(), IntRect{0, 0, side, side}, side);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    state.counters["load"] = bench_support::LoadAverage();
}

// Ours (the parallel entry, the grid copied in first) beside OpenCV's (the
// 8-bit seed mask built first), each timed with its input's preparation.
void BM_TransformBesideOpenCv(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::vector<DistanceCell> input = MakeGrid(side, static_cast<double>(state.range(1)) / 1000.0);
    std::vector<DistanceCell> grid;
    auto ours = [&] {
        grid = input;
        DistanceTransformParallel(grid.data(), IntRect{0, 0, side, side}, side);
        benchmark::DoNotOptimize(grid.data());
    };
#ifdef VELMAR_BENCH_OPENCV
    cv::setNumThreads(omp_get_num_procs());
    cv::Mat mask(side, side, CV_8U), distances;
    auto peer = [&] {
        for (size_t i = 0; i < input.size(); ++i) mask.data[i] = input[i] == kDistanceSeed ? 0 : 255;
        cv::distanceTransform(mask, distances, cv::DIST_L2, cv::DIST_MASK_PRECISE, CV_32F);
        benchmark::DoNotOptimize(distances.data);
    };
    bench_support::SideBySide(state, ours, peer);
#else
    bench_support::OursAlone(state, ours, "OpenCV");
#endif
}

// Grid side, then seeds per thousand cells.
#define DISTANCE_ARGS Args({1024, 5})->Args({2048, 5})->Args({2048, 300})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Transform<DistanceTransform>)->DISTANCE_ARGS;
BENCHMARK(BM_Transform<DistanceTransformParallel>)->DISTANCE_ARGS;
BENCHMARK(BM_TransformBesideOpenCv)->DISTANCE_ARGS->Iterations(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
