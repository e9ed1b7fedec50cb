// The distance transform on grids of a few megapixels, as the stencil clean-up
// runs it over a full render: sparse and dense line-free pixels, through the
// serial entry and the parallel one.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "geometry/distance_transform.h"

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
}

// Grid side, then seeds per thousand cells.
#define DISTANCE_ARGS Args({1024, 5})->Args({2048, 5})->Args({2048, 300})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Transform<DistanceTransform>)->DISTANCE_ARGS;
BENCHMARK(BM_Transform<DistanceTransformParallel>)->DISTANCE_ARGS;

}  // namespace

BENCHMARK_MAIN();
