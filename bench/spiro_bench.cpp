// Solving open spiro curves of smooth knots beside libspiro's solver
// (run_spiro) on the same knots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

extern "C" {
#include <spiroentrypoints.h>
}

#include "geometry/spiro_solve.h"

namespace {

// An open path turning by up to one radian at each knot, chords of 5 to 40.
std::vector<SpiroKnot> WanderingKnots(int n) {
    // Seeded with n, so each size gets the same knots every run, and both cases of a size solve
    // the same path.
    std::mt19937 rng(n);
    std::uniform_real_distribution<double> turn(-1.0, 1.0);
    std::uniform_real_distribution<double> length(5.0, 40.0);
    std::vector<SpiroKnot> knots(n);
    double x = 0.0, y = 0.0, heading = 0.0;
    // Each knot takes the current position before the step, so the first knot is at the origin and
    // the heading turns before the first chord.
    for (SpiroKnot& knot : knots) {
        knot.x = x;
        knot.y = y;
        heading += turn(rng);
        const double step = length(rng);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
    }
    return knots;
}

void BM_SolveSpiroRun(benchmark::State& state) {
    const std::vector<SpiroKnot> knots = WanderingKnots(static_cast<int>(state.range(0)));
    std::vector<SpiroKnot> work = knots;
    for (auto _ : state) {
        // The solver takes a non-const pointer, so the knots are copied back each iteration; the
        // copy is timed too.
        work = knots;
        benchmark::DoNotOptimize(SolveSpiroRun(work.data(), static_cast<int>(work.size())));
        benchmark::ClobberMemory();
    }
    // Items are knots.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LibspiroRunSpiro(benchmark::State& state) {
    const std::vector<SpiroKnot> knots = WanderingKnots(static_cast<int>(state.range(0)));
    std::vector<spiro_cp> cps;
    for (const SpiroKnot& knot : knots) {
        // Every knot is smooth (G2) before the two ends are marked as the open contour's start and
        // end.
        cps.push_back({knot.x, knot.y, SPIRO_G2});
    }
    cps.front().ty = SPIRO_OPEN_CONTOUR;
    cps.back().ty = SPIRO_END_OPEN_CONTOUR;
    for (auto _ : state) {
        // Each solve allocates its segments, freed in the same iteration, so allocation is timed
        // as well.
        spiro_seg* segments = run_spiro(cps.data(), static_cast<int>(cps.size()));
        benchmark::DoNotOptimize(segments);
        free_spiro(segments);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Sizes from 4 to 1024 knots for both solvers.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {4, 8, 32, 128, 1024}) {
        b->Arg(n);
    }
}

}  // namespace

BENCHMARK(BM_SolveSpiroRun)->Apply(Sizes);
BENCHMARK(BM_LibspiroRunSpiro)->Apply(Sizes);

BENCHMARK_MAIN();
